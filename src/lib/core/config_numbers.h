// Number conversions shared by the window size commands and the start-up
// restore of the window size.
#pragma once

#include <cstdint>
#include <string>

namespace vantrel {

// Saturating conversion: negative and NaN become 0, anything above
// 4294967295 (infinity included) becomes 4294967295, fractions are cut off.
uint32_t to_u32_saturating(double value);

// The shortest decimal text that reads back as `value`, never in exponent
// form and without a fractional part when there is none: 1024.7 -> "1024.7",
// 768.0 -> "768".
std::string shortest_decimal(double value);

}  // namespace vantrel
