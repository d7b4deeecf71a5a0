// The value store on Windows: the registry key HKCU\Software\Vantrel, read
// and written with the wide-character registry API. Texts travel as UTF-8 in
// the program and as UTF-16 in the registry.
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/value_store.h"

namespace vantrel::platform {

namespace {

// Opened under HKEY_CURRENT_USER, so each Windows user has a separate key.
constexpr const wchar_t* kKeyPath = L"Software\\Vantrel";

// Measure, then convert: the first call gives the UTF-16 length, the second fills the buffer.
// Empty text returns early because a zero-length size query fails.
std::wstring widen(const std::string& text) {
  if (text.empty()) return {};
  int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

// Same measure-then-convert as widen, from UTF-16 back to UTF-8; length counts wchar_t units, not
// bytes.
std::string narrow(const wchar_t* text, std::size_t length) {
  if (length == 0) return {};
  int n = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), out.data(), n, nullptr, nullptr);
  return out;
}

// Turns an LSTATUS into the system's message text, or into "registry error" and the number when
// there is no message. FormatMessageW allocates the buffer, and LocalFree releases it.
std::string system_reason(LSTATUS status) {
  wchar_t* message = nullptr;
  DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, static_cast<DWORD>(status), 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  std::string out = length ? narrow(message, length) : "registry error " + std::to_string(status);
  if (message) LocalFree(message);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' ')) out.pop_back();
  return out;
}

// Owns one open HKEY and closes it on destruction; copying is deleted so the handle is closed
// exactly once.
class RegistryKey : public ValueKey {
 public:
  explicit RegistryKey(HKEY key) : key_(key) {}
  ~RegistryKey() override { RegCloseKey(key_); }
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  std::optional<StoredValue> get(const std::string& name) override {
    const std::wstring wide_name = widen(name);
    DWORD type = 0, size = 0;
    // The first query asks only for the size; any failure, including a missing value, reads as
    // absent.
    if (RegQueryValueExW(key_, wide_name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
    std::vector<BYTE> data(size);
    // The value may change between the two calls: read again until it fits.
    LSTATUS status;
    while ((status = RegQueryValueExW(key_, wide_name.c_str(), nullptr, &type, data.data(), &size)) == ERROR_MORE_DATA)
      data.resize(size);
    if (status != ERROR_SUCCESS) return std::nullopt;
    // size now holds the bytes actually returned, which can be fewer than the buffer holds.
    data.resize(size);

    StoredValue value;
    value.type = type;
    if (type == REG_SZ) {
      std::size_t units = data.size() / sizeof(wchar_t);
      const auto* text = reinterpret_cast<const wchar_t*>(data.data());
      // Stored with or without its terminating NUL: drop it when present.
      while (units > 0 && text[units - 1] == L'\0') --units;
      value.text = narrow(text, units);
    } else if (type == REG_DWORD) {
      // A DWORD value of any size other than 4 bytes reads as absent.
      if (data.size() != sizeof(DWORD)) return std::nullopt;
      std::memcpy(&value.number, data.data(), sizeof(DWORD));
    } else {
      // Other types keep their raw bytes and type number, so set can write them back unchanged.
      value.bytes.assign(data.begin(), data.end());
    }
    return value;
  }

  std::string set(const std::string& name, const StoredValue& value) override {
    const std::wstring wide_name = widen(name);
    LSTATUS status;
    if (value.type == REG_SZ) {
      const std::wstring text = widen(value.text);
      // The size counts the terminating NUL: "ab" is written as 6 bytes.
      status = RegSetValueExW(key_, wide_name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                              static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    } else if (value.type == REG_DWORD) {
      DWORD number = value.number;
      status =
          RegSetValueExW(key_, wide_name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    } else {
      status = RegSetValueExW(key_, wide_name.c_str(), 0, value.type, value.bytes.data(),
                              static_cast<DWORD>(value.bytes.size()));
    }
    // An empty string means success, as the ValueKey contract requires.
    return status == ERROR_SUCCESS ? "" : system_reason(status);
  }

 private:
  HKEY key_;
};

class RegistryValueStore : public ValueStore {
 public:
  std::unique_ptr<ValueKey> open(std::string* error) override {
    HKEY key = nullptr;
    // Both open and create ask only for reading and writing values, not for subkey access.
    LSTATUS status = RegOpenKeyExW(HKEY_CURRENT_USER, kKeyPath, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key);
    // A missing key is not an error: null is returned and error is left untouched.
    if (status == ERROR_FILE_NOT_FOUND) return nullptr;
    if (status != ERROR_SUCCESS) {
      if (error) *error = system_reason(status);
      return nullptr;
    }
    return std::make_unique<RegistryKey>(key);
  }

  std::unique_ptr<ValueKey> create(std::string* error) override {
    HKEY key = nullptr;
    // RegCreateKeyExW opens the key when it already exists, so create is open-or-create;
    // REG_OPTION_NON_VOLATILE keeps the key across restarts.
    LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, kKeyPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                     KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS) {
      if (error) *error = system_reason(status);
      return nullptr;
    }
    return std::make_unique<RegistryKey>(key);
  }
};

}  // namespace

// The store holds no state of its own; each open or create returns a new key with its own handle.
std::unique_ptr<ValueStore> make_default_value_store() { return std::make_unique<RegistryValueStore>(); }

}  // namespace vantrel::platform
