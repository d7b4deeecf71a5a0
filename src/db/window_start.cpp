#include "db/window_start.h"

#include <algorithm>
#include <optional>
#include <string>

#include "db/storage_commands.h"
#include "lib/core/config_commands.h"

namespace vantrel {

CallResult window_start(platform::ValueStore& store, SqlService& sql) {
  CallResult config = load_config(store);
  if (!config.ok) return config;
  // An empty location means the default folder, as it does for the page.
  const json& location = config.value["storage_location"];
  const bool named = location.is_string() && !location.get<std::string>().empty();
  CallResult path = get_database_path(named ? std::optional(location.get<std::string>()) : std::nullopt);
  if (!path.ok) return path;
  // The connection text every window uses for this file: the path with
  // forward slashes, as the page has always written it.
  std::string forward = path.value.get<std::string>();
  std::replace(forward.begin(), forward.end(), '\\', '/');
  CallResult db = sql.load("sqlite:" + forward);
  if (!db.ok) return db;
  json out = json::object();
  out["config"] = std::move(config.value);
  out["databasePath"] = std::move(path.value);
  out["db"] = std::move(db.value);
  return CallResult::success(std::move(out));
}

void register_window_start_command(CommandRouter& router, platform::ValueStore& store, SqlService& sql) {
  platform::ValueStore* s = &store;
  SqlService* service = &sql;
  router.add({"window_start", {}, Access::AppWindows, [s, service](const json&, const CallContext&, Reply reply) {
                reply(window_start(*s, *service));
              }});
}

}  // namespace vantrel
