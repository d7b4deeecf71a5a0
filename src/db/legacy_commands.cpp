/*
 * Serves the data file of the versions before the database through three commands: save_app_data
 * writes the whole text to noteapp_data.json, load_app_data reads it back, and
 * migrate_json_to_sqlite answers success and does nothing. Both working commands find the file
 * through legacy_file, so they always agree on one path whatever storage location is configured.
 */
#include "db/legacy_commands.h"

#include <filesystem>

#include "db/storage_paths.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/utf8.h"

namespace vantrel {

namespace fs = std::filesystem;

namespace {

// Always in the default storage folder: a configured storage location does
// not move the legacy file.
PathOutcome legacy_file() {
  PathOutcome folder = default_storage_folder();
  // A failed folder lookup is passed on unchanged, so its error text reaches the caller as the
  // command's failure.
  if (!folder.ok()) return folder;
  return {folder.path / "noteapp_data.json", {}};
}

}  // namespace

CallResult save_app_data(const std::string& data) {
  PathOutcome file = legacy_file();
  if (!file.ok()) return CallResult::failure(file.error);
  std::error_code ec;
  // The default folder need not exist before the first save; on a folder that exists already this
  // reports no error.
  fs::create_directories(file.path.parent_path(), ec);
  if (ec) return CallResult::failure("Failed to create directory: " + ec.message());
  // The previous content is replaced by data as a whole; nothing is appended.
  std::error_code error = platform::replace_file(file.path, data);
  if (error) return CallResult::failure("Failed to write file: " + error.message());
  log_line("Data saved to: " + quote_path(path_text(file.path)));
  return CallResult::success();
}

CallResult load_app_data() {
  PathOutcome file = legacy_file();
  if (!file.ok()) return CallResult::failure(file.error);
  std::error_code ec;
  // A missing file is not an error: the caller gets empty text, the same as no saved data. If the
  // check itself fails, exists reports false and the file is treated as missing too.
  if (!fs::exists(file.path, ec)) return CallResult::success("");
  std::string content;
  std::error_code error = platform::read_whole_file(file.path, content);
  if (error) return CallResult::failure("Failed to read file: " + error.message());
  // The content goes back as JSON text in the reply, so bytes that are not UTF-8 are refused here
  // instead of being sent on.
  if (!platform::is_valid_utf8(content))
    return CallResult::failure("Failed to read file: stream did not contain valid UTF-8");
  log_line("Data loaded from: " + quote_path(path_text(file.path)));
  return CallResult::success(content);
}

void register_legacy_commands(CommandRouter& router) {
  router.add({"save_app_data",
              {{"data", ArgKind::AnyText}},
              Access::Everyone,
              [](const json& args, const CallContext&, Reply reply) {
                reply(save_app_data(args.at("data").get<std::string>()));
              }});
  router.add({"load_app_data", {}, Access::Everyone, [](const json&, const CallContext&, Reply reply) {
                reply(load_app_data());
              }});
  // Carrying legacy data into the database is the user interface's job; the
  // command stays so that old callers get an answer, and does nothing.
  router.add({"migrate_json_to_sqlite",
              {{"jsonData", ArgKind::AnyText}, {"storageLocation", ArgKind::TextOrNull}},
              Access::Everyone,
              [](const json&, const CallContext&, Reply reply) { reply(CallResult::success()); }});
}

}  // namespace vantrel
