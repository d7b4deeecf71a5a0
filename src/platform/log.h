// Progress lines on standard output, flushed at once so a parent process that
// reads our output (tests, start scripts) sees each line as it happens.
#pragma once

#include <string>

namespace vantrel {

void log_line(const std::string& line);

// A path as progress lines show it: in double quotes, with backslashes (and
// quotes and control characters) escaped.
std::string quote_path(const std::string& path);

}  // namespace vantrel
