#include "lib/gui/size_restore.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace vantrel::gui {

std::uint32_t to_pixel_dimension(double value) {
  if (std::isnan(value) || value <= 0) return 0;
  constexpr double kMax = std::numeric_limits<std::uint32_t>::max();
  if (value >= kMax) return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(value);  // truncates toward zero
}

std::string shortest_decimal(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  // Fixed notation without a precision is the shortest text that reads back
  // as the same number; large enough for any double written out in full.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

std::string restored_size_line(const WindowSize& size) {
  return "Restored window size: " + shortest_decimal(size.width) + "x" + shortest_decimal(size.height);
}

}  // namespace vantrel::gui
