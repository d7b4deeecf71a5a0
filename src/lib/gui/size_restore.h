// Turning the stored main window size into a window size and a log line.
#pragma once

#include <cstdint>
#include <string>

#include "lib/core/config_numbers.h"
#include "lib/gui/native_app.h"

namespace vantrel::gui {

// A stored dimension as an unsigned 32-bit pixel count, converted exactly as
// the window size commands store it.
inline std::uint32_t to_pixel_dimension(double value) { return to_u32_saturating(value); }

// "Restored window size: 1200x800", from the stored numbers.
std::string restored_size_line(const WindowSize& size);

}  // namespace vantrel::gui
