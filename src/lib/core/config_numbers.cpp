/*
 * Converts window sizes between doubles and stored 32-bit numbers and formats them for the log.
 */
#include "lib/core/config_numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace vantrel {

uint32_t to_u32_saturating(double value) {
  if (std::isnan(value) || value <= 0) return 0;
  // 4294967295.0 is exact as a double, so anything at or above it, infinity included, saturates.
  if (value >= 4294967295.0) return std::numeric_limits<uint32_t>::max();
  return static_cast<uint32_t>(value);
}

std::string shortest_decimal(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buffer[512];  // fixed notation of the largest double needs 309 digits
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

}  // namespace vantrel
