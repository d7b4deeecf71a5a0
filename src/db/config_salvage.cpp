// Reads the storage folder back out of a damaged configuration file and
// decides whether the notes can still be found (see config_salvage.h).
#include "db/config_salvage.h"

#include <cctype>
#include <filesystem>
#include <map>
#include <mutex>

#include "db/storage_paths.h"
#include "platform/files.h"
#include "platform/log.h"

namespace vantrel {

namespace fs = std::filesystem;

namespace {

// A damaged file larger than this is not searched (a configuration file is a
// few kilobytes; a huge one is not worth reading into memory at start-up).
constexpr std::uintmax_t kMaxSearchedBytes = 16u << 20;

size_t skip_space(const std::string& t, size_t i) {
  while (i < t.size() && (t[i] == ' ' || t[i] == '\n' || t[i] == '\r' || t[i] == '\t')) ++i;
  return i;
}

// The JSON string literal starting at t[i] (a quote) and the index after it.
std::optional<std::pair<std::string, size_t>> string_at(const std::string& t, size_t i) {
  if (i >= t.size() || t[i] != '"') return std::nullopt;
  for (size_t j = i + 1; j < t.size(); ++j) {
    if (t[j] == '\\') {
      ++j;
    } else if (t[j] == '"') {
      try {
        return std::make_pair(json::parse(t.substr(i, j - i + 1)).get<std::string>(), j + 1);
      } catch (const std::exception&) {
        return std::nullopt;  // bad escape or not UTF-8
      }
    }
  }
  return std::nullopt;  // cut off inside the text
}

// A number or a word (true, false, null); the index after it, or npos.
size_t after_scalar(const std::string& t, size_t i) {
  size_t j = i;
  while (j < t.size() && (std::isalnum(static_cast<unsigned char>(t[j])) || t[j] == '-' || t[j] == '+' || t[j] == '.'))
    ++j;
  return j == i ? std::string::npos : j;
}

// The "value" text of the object that starts at t[i] ('{'), if it is a text
// value (type 1 or no type given before it).
std::optional<std::string> text_value_of_object(const std::string& t, size_t i) {
  if (i >= t.size() || t[i] != '{') return std::nullopt;
  ++i;
  for (;;) {
    i = skip_space(t, i);
    auto key = string_at(t, i);
    if (!key) return std::nullopt;
    i = skip_space(t, key->second);
    if (i >= t.size() || t[i] != ':') return std::nullopt;
    i = skip_space(t, i + 1);
    if (key->first == "value") {
      auto value = string_at(t, i);
      if (!value) return std::nullopt;
      return value->first;
    }
    size_t end;
    if (i < t.size() && t[i] == '"') {
      auto skipped = string_at(t, i);
      if (!skipped) return std::nullopt;
      end = skipped->second;
    } else {
      end = after_scalar(t, i);
      if (end == std::string::npos) return std::nullopt;
      if (key->first == "type" && t.compare(i, end - i, "1") != 0) return std::nullopt;  // not a text value
    }
    i = skip_space(t, end);
    if (i >= t.size() || t[i] != ',') return std::nullopt;
    ++i;
  }
}

bool holds_database(const fs::path& folder) {
  std::error_code ec;
  return fs::is_regular_file(folder / kDatabaseFileName, ec);
}

bool same_folder(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (fs::equivalent(a, b, ec)) return true;
  return a.lexically_normal() == b.lexically_normal();
}

json folder_text_or_null(const std::optional<fs::path>& folder) {
  if (!folder) return nullptr;
  return path_text(*folder);
}

// Names the damaged file while the notes' folder is unknown, so that a later
// start (after the window was closed without a choice) still knows.
constexpr const char* kMarker = "SetAsideConfigFile";

platform::StoredValue text_value(std::string text) {
  platform::StoredValue value;
  value.type = static_cast<uint32_t>(platform::ValueType::String);
  value.text = std::move(text);
  return value;
}

std::string configured_text(platform::ValueKey* key, const char* name) {
  return key ? platform::read_string(*key, name).value_or("") : "";
}

bool names_default_folder(const std::string& location, const PathOutcome& fallback) {
  PathOutcome folder = storage_folder_for(location);
  return folder.ok() && fallback.ok() && same_folder(folder.path, fallback.path);
}

std::mutex decisions_mutex;
std::map<std::string, json>& decisions() {
  static std::map<std::string, json> made;
  return made;
}

// What the damaged file tells, decided once per file. A named folder that
// holds a database is configured again at once.
json first_decision(platform::ValueStore& store, const platform::SetAsideFile& damaged) {
  std::optional<std::string> location;
  std::error_code ec;
  auto size = fs::file_size(damaged.kept_as, ec);
  std::string text;
  if (!ec && size <= kMaxSearchedBytes && !platform::read_whole_file(damaged.kept_as, text))
    location = storage_location_in_damaged_text(text);

  std::optional<fs::path> named;
  if (location) {
    PathOutcome folder = storage_folder_for(*location);
    if (folder.ok()) named = folder.path;
  }
  PathOutcome fallback = default_storage_folder();

  json notice = json::object();
  notice["damagedFile"] = path_text(damaged.kept_as);
  notice["reason"] = damaged.reason;
  notice["storage"] = "unknown";
  notice["storageLocation"] = nullptr;
  notice["storageFolder"] = fallback.ok() ? json(path_text(fallback.path)) : json(nullptr);
  notice["namedFolder"] = folder_text_or_null(named);
  notice["chosen"] = false;
  if (!named || !(holds_database(*named) || (fallback.ok() && same_folder(*named, fallback.path)))) return notice;

  notice["storage"] = "kept";
  notice["storageLocation"] = *location;
  notice["storageFolder"] = path_text(*named);
  // Every window and the next start read the folder from the configuration.
  // A folder chosen since (not the default one a first start writes) stays.
  std::string error;
  auto key = store.create(&error);
  std::string current = configured_text(key.get(), "StorageLocation");
  if (key && !current.empty() && !names_default_folder(current, fallback)) {
    log_line("Storage folder named by the damaged configuration file not restored: another one is configured");
  } else if (key) {
    error = key->set("StorageLocation", text_value(*location));
  }
  if (error.empty())
    log_line("Storage folder " + quote_path(path_text(*named)) + " kept from the damaged configuration file");
  else
    log_line("Storage folder from the damaged configuration file could not be saved: " + error);
  return notice;
}

// A folder other than the default one (and other than the one kept)
// configured since the first decision is the user's choice; without one, the
// default folder decides.
json as_things_stand(platform::ValueKey* key, json notice) {
  PathOutcome fallback = default_storage_folder();
  std::string current = configured_text(key, "StorageLocation");
  PathOutcome chosen = storage_folder_for(current);
  bool kept = notice["storage"] == "kept";
  if (!current.empty() && chosen.ok() && !names_default_folder(current, fallback) &&
      !(kept && notice["storageLocation"] == current)) {
    notice["storage"] = "kept";
    notice["chosen"] = true;
    notice["storageLocation"] = current;
    notice["storageFolder"] = path_text(chosen.path);
    return notice;
  }
  if (!kept) notice["storage"] = fallback.ok() && holds_database(fallback.path) ? "default" : "unknown";
  return notice;
}

}  // namespace

std::optional<std::string> storage_location_in_damaged_text(const std::string& text) {
  static const std::string kName = "\"StorageLocation\"";
  for (size_t at = text.find(kName); at != std::string::npos; at = text.find(kName, at + 1)) {
    size_t i = skip_space(text, at + kName.size());
    if (i >= text.size() || text[i] != ':') continue;
    auto value = text_value_of_object(text, skip_space(text, i + 1));
    if (value && !value->empty() && value->find('\0') == std::string::npos) return value;
  }
  return std::nullopt;
}

CallResult config_reset_notice(platform::ValueStore& store) {
  // Reading the store is what finds a damaged file and sets it aside.
  std::string ignored;
  auto key = store.open(&ignored);
  auto damaged = store.set_aside_file();
  if (!damaged) {
    std::string marker = configured_text(key.get(), kMarker);
    std::error_code ec;
    if (marker.empty() || !fs::is_regular_file(marker, ec)) return CallResult::success();
    damaged = platform::SetAsideFile{marker, "it was set aside at an earlier start"};
  }
  std::lock_guard<std::mutex> lock(decisions_mutex);
  auto made = decisions().find(damaged->kept_as);
  if (made == decisions().end()) made = decisions().emplace(damaged->kept_as, first_decision(store, *damaged)).first;
  key = store.create(&ignored);
  json notice = as_things_stand(key.get(), made->second);
  // Only while the notes' folder is unknown must later starts remember it.
  std::string marker = notice["storage"] == "unknown" ? damaged->kept_as : "";
  if (key && configured_text(key.get(), kMarker) != marker) {
    std::string error = key->set(kMarker, text_value(marker));
    if (!error.empty()) log_line("Could not note the damaged configuration file for the next start: " + error);
  }
  return CallResult::success(std::move(notice));
}

void register_config_salvage_command(CommandRouter& router, platform::ValueStore& store) {
  platform::ValueStore* s = &store;
  router.add({"config_reset_notice", {}, Access::Everyone, [s](const json&, const CallContext&, Reply reply) {
                reply(config_reset_notice(*s));
              }});
}

}  // namespace vantrel
