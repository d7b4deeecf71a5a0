// Turning the stored main window size into a window size and a log line.
#pragma once

#include <cstdint>
#include <string>

#include "lib/gui/native_app.h"

namespace vantrel::gui {

// A stored dimension as an unsigned 32-bit pixel count: negatives and NaN
// give 0, anything above 4294967295 gives 4294967295, fractions are cut off.
std::uint32_t to_pixel_dimension(double value);

// The number in its shortest decimal form, never in exponent notation and
// without ".0" for whole numbers (1200 -> "1200", 1200.5 -> "1200.5").
std::string shortest_decimal(double value);

// "Restored window size: 1200x800", from the stored numbers.
std::string restored_size_line(const WindowSize& size);

}  // namespace vantrel::gui
