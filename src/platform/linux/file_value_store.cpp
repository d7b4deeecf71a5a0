/*
 * Keeps named, typed values in one JSON object file, each entry an object with a type number and a
 * value (text, a 32-bit number, or hex bytes). FileValueStore opens or creates the file and hands
 * out FileValueKey objects, each carrying its own StoreFile copy through which reads and writes
 * go. Every write takes an exclusive flock on a sibling .lock file, re-reads the whole file and
 * replaces it atomically. A file that cannot be read or parsed as an object is renamed aside with
 * a time stamp and remembered for the process; if that rename fails, writes are refused.
 */
#include "platform/linux/file_value_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/files.h"
#include "platform/json_depth.h"
#include "platform/known_folders.h"
#include "platform/log.h"

namespace vantrel::platform {

namespace fs = std::filesystem;
using Document = nlohmann::ordered_json;

namespace {

std::string errno_text(int err) { return std::strerror(err); }

// The store holds the user's settings: readable by the user only.
const ReplaceOptions kPrivate{0600, false};

// Holds an exclusive flock for as long as it lives.
class LockHolder {
 public:
  // Opens the lock file, creating it owner-only, and blocks until the exclusive lock is granted,
  // retrying when a signal interrupts the wait; on failure held() is false and error, when given,
  // gets the system's reason.
  explicit LockHolder(const fs::path& lock_file, std::string* error) {
    fd_ = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
      if (error) *error = errno_text(errno);
      return;
    }
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno == EINTR) continue;
      if (error) *error = errno_text(errno);
      ::close(fd_);
      fd_ = -1;
      return;
    }
  }
  ~LockHolder() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the flock
  }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// UTC time as date, T, time and Z with no separators, to the second; two damaged files set aside
// in the same second rely on the numbered suffix in set_aside.
std::string utc_stamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  ::gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
  return text;
}

// Damaged files set aside by this process, by store file. Several store
// objects may serve one file (the window size is read before the command
// table exists), and whichever reads first moves the file away.
std::mutex set_aside_mutex;
// A function-local map is created on first call, so it is ready whatever the order of static
// initialisation; both callers take set_aside_mutex around every access.
std::map<std::string, SetAsideFile>& set_aside_files() {
  static std::map<std::string, SetAsideFile> files;
  return files;
}

void remember_set_aside(const fs::path& file, SetAsideFile record) {
  std::lock_guard<std::mutex> lock(set_aside_mutex);
  set_aside_files()[file.string()] = std::move(record);
}

std::optional<SetAsideFile> recalled_set_aside(const fs::path& file) {
  std::lock_guard<std::mutex> lock(set_aside_mutex);
  auto it = set_aside_files().find(file.string());
  if (it == set_aside_files().end()) return std::nullopt;
  return it->second;
}

struct LoadedDocument {
  bool exists = false;
  Document values = Document::object();
  // Set when a damaged file is still in place (it could not be set aside):
  // writing now would destroy it.
  std::string blocked;
};

// Two lower-case hex digits per byte, high nibble first: byte 0xA5 becomes "a5", and an empty list
// gives an empty string.
std::string hex_of(const std::vector<uint8_t>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (uint8_t b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// Inverse of hex_of, accepting either case: "A5" gives {165}. An odd length or any non-hex digit
// makes the whole text unreadable rather than partly decoded.
std::optional<std::vector<uint8_t>> bytes_of(const std::string& hex) {
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (hex.size() % 2 != 0) return std::nullopt;
  std::vector<uint8_t> out;
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<uint8_t>(hi * 16 + lo));
  }
  return out;
}

// The type number is stored as is; only String and Dword get their own value shape, so every other
// type, including numbers not in ValueType, is written as hex bytes.
Document encode(const StoredValue& value) {
  Document entry = Document::object();
  entry["type"] = value.type;
  if (value.type == static_cast<uint32_t>(ValueType::String))
    entry["value"] = value.text;
  else if (value.type == static_cast<uint32_t>(ValueType::Dword))
    entry["value"] = value.number;
  else
    entry["value"] = hex_of(value.bytes);
  return entry;
}

// nullopt for an entry that does not have the shape of its type: such a value
// is unreadable, which callers treat like an absent one.
std::optional<StoredValue> decode(const Document& entry) {
  if (!entry.is_object()) return std::nullopt;
  auto type = entry.find("type");
  auto value = entry.find("value");
  if (type == entry.end() || value == entry.end() || !type->is_number_unsigned()) return std::nullopt;
  uint64_t type_number = type->get<uint64_t>();
  if (type_number > std::numeric_limits<uint32_t>::max()) return std::nullopt;
  StoredValue out;
  out.type = static_cast<uint32_t>(type_number);
  if (out.type == static_cast<uint32_t>(ValueType::String)) {
    if (!value->is_string()) return std::nullopt;
    out.text = value->get<std::string>();
  } else if (out.type == static_cast<uint32_t>(ValueType::Dword)) {
    // A Dword must fit in 32 bits: 4294967296 is refused rather than wrapped to 0.
    if (!value->is_number_unsigned()) return std::nullopt;
    uint64_t n = value->get<uint64_t>();
    if (n > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    out.number = static_cast<uint32_t>(n);
  } else {
    if (!value->is_string()) return std::nullopt;
    auto bytes = bytes_of(value->get<std::string>());
    if (!bytes) return std::nullopt;
    out.bytes = std::move(*bytes);
  }
  return out;
}

// The store file and its lock file; copied into every opened key so that a key
// stays usable after the store object that opened it is gone.
class StoreFile {
 public:
  // The lock lives in a separate file beside the store (registry.json locks through
  // registry.json.lock), so it is not lost when replace_file renames a new store file into place.
  explicit StoreFile(fs::path file) : file_(std::move(file)) {
    lock_file_ = file_;
    lock_file_ += ".lock";
  }

  std::optional<StoredValue> read_value(const std::string& name) const {
    LockHolder lock(lock_file_, nullptr);  // without the lock a read still sees a whole file
    // A read never reports failure: an absent name, an unreadable entry or a damaged file all give
    // nullopt.
    LoadedDocument doc = load();
    auto it = doc.values.find(name);
    if (it == doc.values.end()) return std::nullopt;
    return decode(*it);
  }

  std::string write_value(const std::string& name, const StoredValue& value) const {
    std::string problem = ensure_folder();
    if (!problem.empty()) return problem;
    LockHolder lock(lock_file_, &problem);
    if (!lock.held()) return problem;
    // Re-read inside the lock: another process may have written other values
    // since this key was opened, and those must survive this write.
    LoadedDocument doc = load();
    if (!doc.blocked.empty()) return doc.blocked;
    doc.values[name] = encode(value);
    std::string text;
    try {
      // Dumping can throw, for example on String text that is not valid UTF-8; the message is
      // returned and the file is left untouched.
      text = doc.values.dump(2) + "\n";
    } catch (const std::exception& e) {
      return e.what();
    }
    return error_text(replace_file(file_, text, kPrivate));
  }

  const fs::path& file() const { return file_; }
  const fs::path& lock_file() const { return lock_file_; }

  std::string ensure_folder() const {
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    return ec ? ec.message() : std::string();
  }

  // Call with the lock held (or when it cannot be had).
  LoadedDocument load() const {
    LoadedDocument out;
    struct stat info {};
    // A missing file or a missing folder on its path means no store yet, not damage; other stat
    // failures fall through to the read, which reports them.
    if (::stat(file_.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR)) return out;
    std::string content;
    std::error_code read_error = platform::read_whole_file(file_, content);
    if (read_error == std::errc::no_such_file_or_directory) return out;
    std::string problem;
    if (read_error) {
      problem = read_error.message();
    } else {
      try {
        // Depth is checked before parsing so a deeply nested file cannot exhaust the stack; like a
        // parse error, it counts as damage.
        if (!json_depth_within(content)) throw std::runtime_error("the content nests too deeply");
        Document parsed = Document::parse(content);
        if (parsed.is_object()) {
          out.exists = true;
          out.values = std::move(parsed);
          return out;
        }
        problem = "the content is not a JSON object";
      } catch (const std::exception& e) {
        problem = e.what();
      }
    }
    set_aside(problem, out);
    return out;
  }

 private:
  void set_aside(const std::string& problem, LoadedDocument& out) const {
    std::string stamp = utc_stamp();
    fs::path aside = file_;
    aside += ".damaged-" + stamp;
    // When that name is taken, suffixes -2 up to -999 are tried in turn; the loop stops at -999
    // whether or not that name is free.
    for (int n = 2; fs::exists(aside) && n < 1000; ++n) {
      aside = file_;
      aside += ".damaged-" + stamp + "-" + std::to_string(n);
    }
    if (::rename(file_.c_str(), aside.c_str()) == 0) {
      log_line("Configuration file " + quote_path(file_.string()) + " could not be read (" + problem +
               "); set aside as " + quote_path(aside.string()) + ", using defaults");
      // Recorded only after a successful rename, so set_aside_file() can tell where the old
      // content went.
      remember_set_aside(file_, SetAsideFile{aside.string(), problem});
      return;
    }
    std::string reason = errno_text(errno);
    log_line("Configuration file " + quote_path(file_.string()) + " could not be read (" + problem +
             ") nor set aside (" + reason + "); using defaults");
    // A non-empty blocked makes write_value and create refuse, so the damaged file is never
    // overwritten while it is still in place.
    out.blocked = "the configuration file is damaged and could not be set aside: " + reason;
  }

  fs::path file_;
  fs::path lock_file_;
};

class FileValueKey : public ValueKey {
 public:
  explicit FileValueKey(StoreFile file) : file_(std::move(file)) {}
  std::optional<StoredValue> get(const std::string& name) override { return file_.read_value(name); }
  std::string set(const std::string& name, const StoredValue& value) override { return file_.write_value(name, value); }

 private:
  StoreFile file_;
};

class FileValueStore : public ValueStore {
 public:
  explicit FileValueStore(fs::path file) : file_(std::move(file)) {}

  // A missing file gives nullptr with an empty error, which tells "not there" apart from a failure
  // that fills error.
  std::unique_ptr<ValueKey> open(std::string* error) override {
    if (error) error->clear();
    struct stat info {};
    if (::stat(file_.file().c_str(), &info) != 0) {
      if (errno == ENOENT || errno == ENOTDIR) return nullptr;
      if (error) *error = errno_text(errno);
      return nullptr;
    }
    // Loading here is what detects damage: a damaged file is set aside under the lock and then
    // reported as absent.
    LockHolder lock(file_.lock_file(), nullptr);
    LoadedDocument doc = file_.load();
    // A blocked file still yields a key: its reads see no values and its writes return the blocked
    // reason.
    if (!doc.exists && doc.blocked.empty()) return nullptr;  // it was damaged and is set aside now
    return std::make_unique<FileValueKey>(file_);
  }

  // Unlike open, succeeds for a file that already exists and leaves its values alone; only an
  // absent or just-set-aside file is written as an empty object.
  std::unique_ptr<ValueKey> create(std::string* error) override {
    if (error) error->clear();
    std::string problem = file_.ensure_folder();
    if (problem.empty()) {
      LockHolder lock(file_.lock_file(), &problem);
      if (lock.held()) {
        LoadedDocument doc = file_.load();
        if (!doc.blocked.empty())
          problem = doc.blocked;
        else if (!doc.exists)
          problem = error_text(replace_file(file_.file(), Document::object().dump(2) + "\n", kPrivate));
      }
    }
    if (!problem.empty()) {
      if (error) *error = problem;
      return nullptr;
    }
    return std::make_unique<FileValueKey>(file_);
  }

  // Per process and per path, so any store object for the same file sees what another one set
  // aside.
  std::optional<SetAsideFile> set_aside_file() const override { return recalled_set_aside(file_.file()); }

 private:
  StoreFile file_;
};

}  // namespace

std::unique_ptr<ValueStore> make_file_value_store(fs::path file) {
  return std::make_unique<FileValueStore>(std::move(file));
}

// XDG_CONFIG_HOME counts only when set, non-empty and absolute; otherwise the home folder's
// .config is used, and without a home folder a .config relative to the working directory. With
// home /home/a the file is /home/a/.config/Vantrel/registry.json.
fs::path default_value_store_file() {
  fs::path config;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute()) {
    config = xdg;
  } else if (auto home = home_folder()) {
    config = *home / ".config";
  } else {
    config = ".config";
  }
  return config / "Vantrel" / "registry.json";
}

std::unique_ptr<ValueStore> make_default_value_store() { return make_file_value_store(default_value_store_file()); }

}  // namespace vantrel::platform
