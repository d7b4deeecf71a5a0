// The UI files compiled into the executable.
#pragma once

#include <cstddef>
#include <string_view>

namespace vantrel {

struct Asset {
  std::string_view path;  // "/index.html", "/assets/main-abc.js"
  std::string_view mime;  // "text/html; charset=utf-8", ...
  const unsigned char* data;
  std::size_t size;
};

// The embedded table (generated at build time).
struct AssetTable {
  const Asset* begin;
  const Asset* end;
};
AssetTable embedded_assets();

// Resolves a request path (query and fragment already stripped) to a file:
// an exact file; a folder path answers with its "index.html" ("/editor" gives
// "/editor/index.html"); anything else answers with the main "/index.html".
const Asset* resolve_asset(const AssetTable& table, std::string_view request_path);

}  // namespace vantrel
