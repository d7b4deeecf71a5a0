/*
 * Writes progress lines to standard output under one process-wide mutex, so lines from different
 * threads never interleave. Also formats paths for those lines.
 */
#include "platform/log.h"

#include <cstdio>
#include <mutex>

namespace vantrel {

void log_line(const std::string& line) {
  // A function-local static is initialised once, thread-safely, on first use.
  static std::mutex mutex;
  std::lock_guard<std::mutex> lock(mutex);
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// Control characters other than newline, carriage return and tab, and all non-ASCII bytes, pass
// through unchanged.
std::string quote_path(const std::string& path) {
  std::string out = "\"";
  for (char c : path) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += c;
    }
  }
  out += '"';
  return out;
}

}  // namespace vantrel
