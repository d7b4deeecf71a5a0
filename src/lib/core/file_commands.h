// read_file and write_file: whole UTF-8 text files at paths the user picked.
#pragma once

#include <string>

#include "lib/core/command_router.h"

namespace vantrel {

CallResult read_text_file(const std::string& path);
CallResult write_text_file(const std::string& path, const std::string& contents);

void register_file_commands(CommandRouter& router);

}  // namespace vantrel
