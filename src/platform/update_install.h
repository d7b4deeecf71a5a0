// Putting a verified update in place of the installed program. Only ever
// called with an installer whose signature has already been checked.
#pragma once

#include <filesystem>
#include <string>

namespace vantrel::platform {

// The installed program as a path that stays valid after the program file
// is replaced (not /proc/self/exe, which keeps naming the old file).
std::filesystem::path installed_program();

// Installs `installer` (on Linux: a gzip-compressed tar archive whose member
// named like `program`'s file is the new program) over `program`. The swap
// is one rename, so the program path always holds either the old or the new
// complete program: a failure at any step leaves the installed one as it was.
// Returns an empty string on success, else the reason.
std::string install_update(const std::filesystem::path& installer, const std::filesystem::path& program);

}  // namespace vantrel::platform
