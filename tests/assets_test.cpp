// Request paths resolved against a small table of embedded files.
#include <gtest/gtest.h>

#include "lib/core/assets.h"

namespace vantrel {
namespace {

// Each table entry gives a size of 1, so only the x is served and the literal's terminating null
// is never counted.
const unsigned char kBytes[] = "x";
const Asset kTable[] = {
    {"/index.html", "text/html; charset=utf-8", kBytes, 1},
    {"/editor/index.html", "text/html; charset=utf-8", kBytes, 1},
    {"/assets/main-abc.js", "text/javascript; charset=utf-8", kBytes, 1},
    {"/fonts/index.html", "text/html; charset=utf-8", kBytes, 1},
};
// The table is a begin and end pointer pair over the four entries; the empty-table test passes the
// same pointer as both.
const AssetTable kFake{kTable, kTable + 4};

// Query strings and fragments are cut off, and a folder with or without its slash maps to its
// index.html. Every unknown path falls back to /index.html, including a missing file under /assets
// and the empty request.
TEST(ResolveAsset, FilesFoldersAndFallback) {
  struct Case {
    const char* request;
    const char* served;
  } cases[] = {
      {"/", "/index.html"},
      {"/index.html", "/index.html"},
      {"/assets/main-abc.js", "/assets/main-abc.js"},
      {"/assets/main-abc.js?v=2", "/assets/main-abc.js"},
      {"/editor", "/editor/index.html"},
      {"/editor/", "/editor/index.html"},
      {"/editor?id=item-1", "/editor/index.html"},
      {"/editor/?id=item-1#top", "/editor/index.html"},
      {"/fonts", "/fonts/index.html"},
      {"/settings/unknown", "/index.html"},
      {"/assets/missing.js", "/index.html"},
      {"/?token=abc", "/index.html"},
      {"", "/index.html"},
  };
  for (const auto& c : cases) {
    const Asset* a = resolve_asset(kFake, c.request);
    ASSERT_NE(a, nullptr) << c.request;
    EXPECT_EQ(a->path, c.served) << c.request;
  }
}

// With begin equal to end there is no /index.html to fall back to, so even the root resolves to
// null.
TEST(ResolveAsset, EmptyTableHasNothing) { EXPECT_EQ(resolve_asset(AssetTable{kTable, kTable}, "/"), nullptr); }

}  // namespace
}  // namespace vantrel
