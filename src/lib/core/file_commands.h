// read_file and write_file: whole UTF-8 text files at paths the user picked.
#pragma once

#include <cstdint>
#include <string>

#include "lib/core/command_router.h"

namespace vantrel {

// The largest file read_file hands to a page. Exchange files are far smaller;
// a larger one is refused before it is read rather than filling the memory
// of the host and of the page that would parse it.
constexpr std::uintmax_t kMaxReadFileBytes = 256u << 20;

CallResult read_text_file(const std::string& path);
CallResult write_text_file(const std::string& path, const std::string& contents);

void register_file_commands(CommandRouter& router);

}  // namespace vantrel
