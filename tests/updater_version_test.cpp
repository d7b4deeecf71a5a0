// Release version order: only a strictly higher version is an update.
#include <gtest/gtest.h>

#include "lib/core/updater/version.h"

namespace vantrel::updater {
namespace {

// Reduces compare_versions to -1, 0 or 1 so each case can state an exact sign. It returns 99,
// which no case expects, when either text fails to parse.
int order(const char* a, const char* b) {
  auto x = parse_version(a), y = parse_version(b);
  EXPECT_TRUE(x && y) << a << " / " << b;
  if (!x || !y) return 99;
  int c = compare_versions(*x, *y);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

TEST(VersionOrder, ComparesNumericallyAndPutsPreReleasesFirst) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  // In pre-releases, "alpha" ranks below "alpha.1" because it has fewer fields once the shared
  // ones are equal. Numeric fields rank below text fields ("1" < "beta"), and compare as numbers
  // (2 < 11). Text fields compare as text ("rc" > "beta").
  const Case cases[] = {
      {"1.3.1", "1.3.1", 0},
      {"1.3.2", "1.3.1", 1},
      {"1.4.0", "1.3.9", 1},
      {"2.0.0", "1.99.99", 1},
      {"1.10.0", "1.9.0", 1},  // numbers, not text
      {"1.3.0", "1.3.1", -1},
      {"1.4.0-rc.1", "1.4.0", -1},
      {"1.4.0-rc.1", "1.3.1", 1},
      {"1.4.0-alpha", "1.4.0-alpha.1", -1},
      {"1.4.0-alpha.1", "1.4.0-alpha.beta", -1},
      {"1.4.0-beta.2", "1.4.0-beta.11", -1},
      {"1.4.0-rc.1", "1.4.0-beta.11", 1},
      {"1.3.1+build.7", "1.3.1", 0},  // build metadata does not count
      {"0.0.0", "0.0.1", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(order(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    // Each pair is also checked reversed, so the comparison must be antisymmetric.
    EXPECT_EQ(order(c.b, c.a), -c.expected) << c.b << " vs " << c.a;
  }
}

TEST(VersionOrder, RefusesWhatIsNotAVersion) {
  // Refused inputs include leading zeros in any number or numeric pre-release field, a "v" prefix,
  // and surrounding or inner spaces. Also refused are empty pre-release or build parts, and a
  // major number too large to hold.
  for (const char* bad : {"", "1", "1.3", "1.3.1.0", "v1.3.1", "01.3.1", "1.3.x", "1.3.-1", "1.3.1-", "1.3.1-rc..1",
                          "1.3.1-01", "1.3.1+", " 1.3.1", "1.3.1 ", "99999999999999999999.0.0", "1.3.1-r c"})
    EXPECT_FALSE(parse_version(bad)) << '"' << bad << '"';
}

}  // namespace
}  // namespace vantrel::updater
