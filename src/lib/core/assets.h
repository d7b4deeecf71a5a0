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

// The Content-Security-Policy every app page is served with, in the native
// windows and in browser mode: only the app's own scripts run, only the
// embed services (posts, videos, design documents) are framed, and nothing else is contacted except pictures
// the user put into a note by their web address.
inline constexpr const char* kContentSecurityPolicy =
    "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; "
    "img-src 'self' data: blob: https:; frame-src https://platform.twitter.com https://www.youtube-nocookie.com "
    "https://www.figma.com; "
    "connect-src 'self'; font-src 'self' data:; worker-src 'self' blob:; media-src 'self' data: blob:; "
    "object-src 'none'; base-uri 'none'; form-action 'none'";

// Resolves a request path (query and fragment already stripped) to a file:
// an exact file; a folder path answers with its "index.html" ("/editor" gives
// "/editor/index.html"); anything else answers with the main "/index.html".
const Asset* resolve_asset(const AssetTable& table, std::string_view request_path);

}  // namespace vantrel
