// The native host's rules that need no display: size restoring, which
// addresses count as the app's own, and where new-window links go.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "lib/gui/app_origin.h"
#include "lib/gui/size_restore.h"

namespace vantrel::gui {
namespace {

// Stored sizes are doubles. to_pixel_dimension truncates the fraction. Values below 1, negatives
// and NaN give 0. Anything at or above 4294967295, infinity included, gives 4294967295.
TEST(SizeRestore, DimensionsBecomeUnsigned32BitPixels) {
  const struct {
    double stored;
    std::uint32_t pixels;
  } cases[] = {
      {1200, 1200},
      {799.99, 799},  // fractions are cut off, not rounded
      {300, 300},     // the window's minimum does the rest
      {-5, 0},        // negatives give 0
      {-0.5, 0},
      {4294967295.0, 4294967295u},
      {4294967296.0, 4294967295u},  // above the range saturates
      {1e300, 4294967295u},
      {std::numeric_limits<double>::infinity(), 4294967295u},
      {std::nan(""), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(to_pixel_dimension(c.stored), c.pixels) << c.stored;
}

// Each stored number prints in its shortest decimal form: whole values without a point, fractions
// with only the digits they need.
TEST(SizeRestore, LogLineUsesShortestDecimalOfStoredNumbers) {
  EXPECT_EQ(restored_size_line({1200, 800}), "Restored window size: 1200x800");
  EXPECT_EQ(restored_size_line({1200.5, 799.25}), "Restored window size: 1200.5x799.25");
  EXPECT_EQ(restored_size_line({-3, 0.1}), "Restored window size: -3x0.1");
  // Never exponent notation, whatever the magnitude.
  EXPECT_EQ(shortest_decimal(1e21), "1000000000000000000000");
  EXPECT_EQ(shortest_decimal(4294967296.0), "4294967296");
}

// Only the scheme vantrel with host exactly app counts, followed by nothing or by a path, query or
// fragment. A longer host, user info, another host or scheme, the text nested inside another URI,
// and the empty string are all refused.
TEST(AppOrigin, OnlyOurOwnOriginCounts) {
  EXPECT_EQ(app_uri("/editor?id=item-42"), "vantrel://app/editor?id=item-42");
  EXPECT_EQ(app_uri("index.html"), "vantrel://app/index.html");
  for (const char* ours : {"vantrel://app", "vantrel://app/", "vantrel://app/index.html",
                           "vantrel://app/editor?id=item-1", "vantrel://app?x", "vantrel://app#top"})
    EXPECT_TRUE(is_app_uri(ours)) << ours;
  for (const char* foreign :
       {"vantrel://app.evil.example/", "vantrel://app@evil.example/", "vantrel://apps/", "vantrel://other/index.html",
        "http://app/", "https://example.com/vantrel://app/", "about:blank", "data:text/html,hi", ""})
    EXPECT_FALSE(is_app_uri(foreign)) << foreign;
}

// Scheme matching ignores case, as the upper-case HTTPS entry shows. Only http, https, mailto and
// tel open externally. Every other target is ignored, the app's own scheme included.
TEST(AppOrigin, NewWindowLinksGoOutOnlyForWebMailAndPhone) {
  for (const char* out : {"https://example.com/a", "http://example.com", "HTTPS://EXAMPLE.COM",
                          "mailto:someone@example.com", "tel:+4912345"})
    EXPECT_EQ(new_window_action(out), NewWindowAction::OpenExternally) << out;
  for (const char* dropped : {"file:///etc/passwd", "javascript:alert(1)", "vantrel://app/index.html",
                              "data:text/html,x", "ftp://example.com", "smb://host/share", "no-scheme", ""})
    EXPECT_EQ(new_window_action(dropped), NewWindowAction::Ignore) << dropped;
}

}  // namespace
}  // namespace vantrel::gui
