/*
 * Formats a stored window size into a log line using shortest_decimal.
 */
#include "lib/gui/size_restore.h"

namespace vantrel::gui {

std::string restored_size_line(const WindowSize& size) {
  return "Restored window size: " + shortest_decimal(size.width) + "x" + shortest_decimal(size.height);
}

}  // namespace vantrel::gui
