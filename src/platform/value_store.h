// A per-user store of named, typed values: on Windows the registry key
// HKCU\Software\Vantrel, elsewhere a file of our own with the same semantics.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vantrel::platform {

enum class ValueType : uint32_t {
  String = 1,  // REG_SZ
  Dword = 4,   // REG_DWORD
  // Any other registry type number is kept as it is (raw bytes).
};

struct StoredValue {
  uint32_t type = 0;           // registry type number (1 = REG_SZ, 4 = REG_DWORD, ...)
  std::string text;            // for String
  uint32_t number = 0;         // for Dword
  std::vector<uint8_t> bytes;  // for every other type
};

// One opened key. Reads and writes act on the persistent store at once; a key
// stays usable after the ValueStore that opened it is gone (like a registry
// handle), and dropping it closes it.
class ValueKey {
 public:
  virtual ~ValueKey() = default;
  // nullopt when the value is absent. Reading with a type the value does not
  // have is the caller's business (see read_string / read_dword).
  virtual std::optional<StoredValue> get(const std::string& name) = 0;
  // Returns an empty string on success, else the system's reason.
  virtual std::string set(const std::string& name, const StoredValue& value) = 0;
};

// A store file that could not be read and was moved aside (the Linux file
// store only: a registry key is never set aside).
struct SetAsideFile {
  std::string kept_as;  // where the damaged file is now
  std::string reason;   // why it could not be read
};

class ValueStore {
 public:
  virtual ~ValueStore() = default;
  // Open an existing key; null when it does not exist (nothing is created,
  // `error` left empty) or when opening failed for another cause (`error`
  // receives the reason).
  virtual std::unique_ptr<ValueKey> open(std::string* error) = 0;
  // Create the key, or open it when it exists; null with `error` set on failure.
  virtual std::unique_ptr<ValueKey> create(std::string* error) = 0;
  // The last damaged file of this store that this process set aside, if any.
  // Kept for the life of the process, whichever store object did it, so the
  // window can still be told after an early read at start-up moved it away.
  virtual std::optional<SetAsideFile> set_aside_file() const { return std::nullopt; }
};

// The store for this platform (on Linux: $XDG_CONFIG_HOME/Vantrel/registry.json,
// see platform/linux/file_value_store.h). The location is taken from the
// environment when the store is made.
std::unique_ptr<ValueStore> make_default_value_store();

// Typed reads with registry semantics: a value of another type reads as absent.
std::optional<std::string> read_string(ValueKey& key, const std::string& name);
std::optional<uint32_t> read_dword(ValueKey& key, const std::string& name);

}  // namespace vantrel::platform
