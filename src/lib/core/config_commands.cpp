/*
 * Keeps the configuration record and the main window size in the platform value store and
 * registers the commands that read and write them. Every body first opens or creates the store key
 * and fails with the store's error text when it cannot. Loading is tolerant: missing or unreadable
 * values fall back to null, false, the default item types or an empty branch order. Saving writes
 * one value at a time and stops at the first failure, so values written before it stay written.
 */
#include "lib/core/config_commands.h"

#include "lib/core/app_version.h"
#include "lib/core/config_numbers.h"
#include "lib/core/config_record.h"
#include "platform/log.h"

namespace vantrel {

using platform::StoredValue;
using platform::ValueType;

namespace {

StoredValue text_value(std::string text) {
  StoredValue v;
  v.type = static_cast<uint32_t>(ValueType::String);
  v.text = std::move(text);
  return v;
}

StoredValue dword_value(uint32_t number) {
  StoredValue v;
  v.type = static_cast<uint32_t>(ValueType::Dword);
  v.number = number;
  return v;
}

// Empty and unreadable texts both read as null.
json text_or_null(platform::ValueKey& key, const char* name) {
  // An empty stored text reads as null, so the empty string save_config writes for a null field
  // reads back as null.
  auto text = platform::read_string(key, name);
  if (!text || text->empty()) return nullptr;
  return *text;
}

// A text field of the record that may be missing or null.
std::optional<std::string> optional_text(const json& config, const char* key) {
  auto it = config.find(key);
  if (it == config.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

CallResult load_config(platform::ValueStore& store) {
  std::string error;
  auto key = store.open(&error);
  // Falls back to creating the key, so a first run gets a key and the default values.
  if (!key) key = store.create(&error);
  if (!key) return CallResult::failure("Failed to open registry key: " + error);

  json storage_location = text_or_null(*key, "StorageLocation");
  auto dark = platform::read_dword(*key, "DarkMode");
  // Any non-zero DarkMode reads as true, and a missing one as false.
  bool dark_mode = dark && *dark != 0;
  auto types_text = platform::read_string(*key, "ItemTypes");
  // A missing ItemTypes text yields the defaults; a present but malformed one also does, through
  // parse_item_types.
  json item_types = types_text ? parse_item_types(*types_text) : default_item_types();
  auto order_text = platform::read_string(*key, "BranchOrder");
  json branch_order = parse_branch_order(order_text ? *order_text : "[]");
  json default_leaf_type = text_or_null(*key, "DefaultLeafType");
  json last_branch_id = text_or_null(*key, "LastBranchId");

  json config = json::object();
  config["storage_location"] = std::move(storage_location);
  config["item_types"] = std::move(item_types);
  config["dark_mode"] = dark_mode;
  // version always comes from the build, never from the store.
  config["version"] = kAppVersion;
  config["branch_order"] = std::move(branch_order);
  config["default_leaf_type"] = std::move(default_leaf_type);
  config["last_branch_id"] = std::move(last_branch_id);
  return CallResult::success(std::move(config));
}

CallResult save_config(platform::ValueStore& store, const json& config) {
  std::string error;
  auto key = store.create(&error);
  if (!key) return CallResult::failure("Failed to create registry key: " + error);

  // Each write returns a failure made of the message prefix plus the store's problem text, or
  // nullopt when the value was set.
  auto write = [&](const char* name, StoredValue value, const char* message) -> std::optional<CallResult> {
    std::string problem = key->set(name, value);
    if (problem.empty()) return std::nullopt;
    return CallResult::failure(message + problem);
  };

  std::string item_types;
  std::string branch_order;

  // A null or missing storage location is stored as kDefaultStorageText.
  if (auto failed =
          write("StorageLocation", text_value(optional_text(config, "storage_location").value_or(kDefaultStorageText)),
                "Failed to save storage location: "))
    return *failed;
  // value() falls back to false when dark_mode is absent, though the AppConfig check already
  // requires it.
  bool dark_mode = config.value("dark_mode", false);
  if (auto failed = write("DarkMode", dword_value(dark_mode ? 1 : 0), "Failed to save dark mode: ")) return *failed;
  try {
    // item_types_text rewrites each well-formed type with only the keys id, name and color.
    item_types = item_types_text(config.at("item_types"));
  } catch (const std::exception& e) {
    return CallResult::failure(std::string("Failed to serialize item types: ") + e.what());
  }
  if (auto failed = write("ItemTypes", text_value(item_types), "Failed to save item types: ")) return *failed;
  try {
    auto it = config.find("branch_order");
    // A missing or null branch order is stored as "[]", the same text load_config assumes when the
    // value is absent.
    branch_order = (it == config.end() || it->is_null()) ? "[]" : it->dump();
  } catch (const std::exception& e) {
    return CallResult::failure(std::string("Failed to serialize branch order: ") + e.what());
  }
  if (auto failed = write("BranchOrder", text_value(branch_order), "Failed to save branch order: ")) return *failed;
  // Null optional texts are stored as empty strings, which load_config reads back as null.
  if (auto failed = write("DefaultLeafType", text_value(optional_text(config, "default_leaf_type").value_or("")),
                          "Failed to save default leaf type: "))
    return *failed;
  if (auto failed = write("LastBranchId", text_value(optional_text(config, "last_branch_id").value_or("")),
                          "Failed to save last branch id: "))
    return *failed;

  log_line("Config saved to Windows Registry");
  return CallResult::success();
}

CallResult save_window_size(platform::ValueStore& store, double width, double height) {
  std::string error;
  auto key = store.create(&error);
  if (!key) return CallResult::failure("Failed to create registry key: " + error);
  // Sizes are stored as 32-bit numbers: 1024.7 becomes 1024 and a negative width becomes 0.
  std::string problem = key->set("WindowWidth", dword_value(to_u32_saturating(width)));
  if (!problem.empty()) return CallResult::failure("Failed to save window width: " + problem);
  problem = key->set("WindowHeight", dword_value(to_u32_saturating(height)));
  if (!problem.empty()) return CallResult::failure("Failed to save window height: " + problem);
  // The log shows the received values, fractions included.
  log_line("Window size saved: " + shortest_decimal(width) + "x" + shortest_decimal(height));
  return CallResult::success();
}

std::optional<StoredWindowSize> load_window_size(platform::ValueStore& store) {
  std::string error;
  auto key = store.open(&error);
  if (!key) return std::nullopt;
  auto width = platform::read_dword(*key, "WindowWidth");
  auto height = platform::read_dword(*key, "WindowHeight");
  // Both dimensions must be present; one alone is ignored.
  if (!width || !height) return std::nullopt;
  return StoredWindowSize{static_cast<double>(*width), static_cast<double>(*height)};
}

void register_config_commands(CommandRouter& router, platform::ValueStore& store) {
  // Handlers capture the store by pointer, so the store must outlive the router.
  platform::ValueStore* s = &store;
  router.add({"load_config", {}, Access::Everyone, [s](const json&, const CallContext&, Reply reply) {
                reply(load_config(*s));
              }});
  router.add({"save_config",
              {{"config", ArgKind::AppConfig}},
              Access::Everyone,
              [s](const json& args, const CallContext&, Reply reply) { reply(save_config(*s, args.at("config"))); }});
  router.add({"save_window_size",
              {{"width", ArgKind::Number}, {"height", ArgKind::Number}},
              Access::Everyone,
              [s](const json& args, const CallContext&, Reply reply) {
                // The Number kind has already ensured that get<double> succeeds.
                reply(save_window_size(*s, args.at("width").get<double>(), args.at("height").get<double>()));
              }});
  router.add({"load_window_size", {}, Access::Everyone, [s](const json&, const CallContext&, Reply reply) {
                auto size = load_window_size(*s);
                // With no stored size, the call answers with null.
                if (!size) return reply(CallResult::success());
                json value = json::object();
                value["width"] = size->width;
                value["height"] = size->height;
                reply(CallResult::success(std::move(value)));
              }});
}

}  // namespace vantrel
