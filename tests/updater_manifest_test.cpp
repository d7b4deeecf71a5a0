// The update manifest: a usable entry for this platform, or a clear reason.
#include <gtest/gtest.h>

#include "lib/core/updater/manifest.h"

namespace vantrel::updater {
namespace {

// One release with entries for two platforms, so parse_manifest has to choose by the platform key
// it is given rather than take whichever entry comes first.
const char* kGood = R"({"version":"1.4.0","notes":"Faster search","pub_date":"2026-12-01T10:00:00Z",
  "platforms":{"linux-x86_64":{"url":"https://example.test/v/1.4.0.tar.gz","signature":"sig"},
               "windows-x86_64":{"url":"https://example.test/v/1.4.0.msi","signature":"wsig"}}})";

TEST(Manifest, PicksThisPlatformsEntry) {
  auto parsed = parse_manifest(kGood, "linux-x86_64");
  // parse_manifest returns a variant holding either an Offer or a refusal string, and on failure
  // the streamed string shows that refusal.
  ASSERT_TRUE(std::holds_alternative<Offer>(parsed)) << std::get<std::string>(parsed);
  const auto& offer = std::get<Offer>(parsed);
  EXPECT_EQ(offer.version, "1.4.0");
  EXPECT_EQ(offer.notes, "Faster search");
  EXPECT_EQ(offer.url, "https://example.test/v/1.4.0.tar.gz");
  EXPECT_EQ(offer.signature, "sig");
  // The same text asked for the Windows key yields the .msi URL, so the chosen entry depends only
  // on the platform argument.
  EXPECT_EQ(std::get<Offer>(parse_manifest(kGood, "windows-x86_64")).url, "https://example.test/v/1.4.0.msi");
  // Notes and date are optional.
  auto bare = parse_manifest(R"({"version":"1.4.0","platforms":{"p":{"url":"https://h/x","signature":"s"}}})", "p");
  ASSERT_TRUE(std::holds_alternative<Offer>(bare));
  // An absent "notes" field reads as an empty string, not as a refusal.
  EXPECT_EQ(std::get<Offer>(bare).notes, "");
}

TEST(Manifest, RefusesBadInputWithAReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // Reasons are matched as substrings with find, so refusals may say more than this. The "latest"
  // and notes:5 cases also carry an empty "platforms", so version and notes are checked before any
  // platform lookup. The three "not an https" cases cover a plain http scheme, an https URL with
  // an empty host, and a file scheme.
  const Case cases[] = {
      {"", "not JSON"},
      {"{\"version\":", "not JSON"},
      {"[1,2]", "not a JSON object"},
      {"{}", "no \"version\""},
      {R"({"version":140})", "\"version\" is not a text"},
      {R"({"version":"latest","platforms":{}})", "not a version number"},
      {R"({"version":"1.4.0"})", "no \"platforms\""},
      {R"({"version":"1.4.0","platforms":[]})", "no \"platforms\""},
      {R"({"version":"1.4.0","notes":5,"platforms":{}})", "\"notes\" is not a text"},
      {R"({"version":"1.4.0","platforms":{"windows-x86_64":{"url":"https://h/x","signature":"s"}}})",
       "nothing for linux-x86_64"},
      {R"({"version":"1.4.0","platforms":{"linux-x86_64":"https://h/x"}})", "not an object"},
      {R"({"version":"1.4.0","platforms":{"linux-x86_64":{"signature":"s"}}})", "no \"url\""},
      {R"({"version":"1.4.0","platforms":{"linux-x86_64":{"url":"http://h/x","signature":"s"}}})", "not an https"},
      {R"({"version":"1.4.0","platforms":{"linux-x86_64":{"url":"https:///x","signature":"s"}}})", "not an https"},
      {R"({"version":"1.4.0","platforms":{"linux-x86_64":{"url":"file:///x","signature":"s"}}})", "not an https"},
      {R"({"version":"1.4.0","platforms":{"linux-x86_64":{"url":"https://h/x"}}})", "no \"signature\""},
      {R"({"version":"1.4.0","platforms":{"linux-x86_64":{"url":"https://h/x","signature":""}}})", "empty"},
  };
  for (const auto& c : cases) {
    auto parsed = parse_manifest(c.text, "linux-x86_64");
    // ASSERT stops the loop at the first accepted text and prints it.
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
    EXPECT_NE(std::get<std::string>(parsed).find(c.reason), std::string::npos)
        << c.text << " -> " << std::get<std::string>(parsed);
  }
}

}  // namespace
}  // namespace vantrel::updater
