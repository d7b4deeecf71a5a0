// UTF-8 checks for texts that come from the file system (paths, file contents)
// and must travel as JSON strings.
#pragma once

#include <string>

namespace vantrel::platform {

bool is_valid_utf8(const std::string& text);

// `text` with every byte that does not start a valid UTF-8 sequence replaced
// by U+FFFD.
std::string to_valid_utf8(const std::string& text);

}  // namespace vantrel::platform
