// libFuzzer target: the value store's file reader on arbitrary file content,
// followed by the reads and the write the program makes of it, and the
// search for a storage folder in the file when it is damaged.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "db/config_salvage.h"
#include "platform/value_store.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path home = [] {
    fs::path d = fs::temp_directory_path() / ("vantrel-fuzz-store-" + std::to_string(::getpid()));
    ::setenv("HOME", d.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (d / ".config").c_str(), 1);
    return d;
  }();
  const fs::path folder = home / ".config" / "Vantrel";
  auto location = vantrel::storage_location_in_damaged_text(std::string(reinterpret_cast<const char*>(data), size));
  if (location && (location->empty() || location->find('\0') != std::string::npos)) std::abort();
  fs::remove_all(folder);  // damaged files set aside by the last input
  fs::create_directories(folder);
  std::ofstream(folder / "registry.json", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  auto store = vantrel::platform::make_default_value_store();
  std::string error;
  auto key = store->open(&error);
  if (!key) key = store->create(&error);
  if (!key) return 0;
  for (const char* name : {"DarkMode", "StorageLocation", "ItemTypes", "WindowWidth", "BranchOrder", ""}) {
    (void)vantrel::platform::read_string(*key, name);
    (void)vantrel::platform::read_dword(*key, name);
    (void)key->get(name);
  }
  vantrel::platform::StoredValue value;
  value.type = 4;
  value.number = 1;
  (void)key->set("DarkMode", value);
  return 0;
}
