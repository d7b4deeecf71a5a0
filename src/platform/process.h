// Starting other programs. Always an argument list, never a shell line.
#pragma once

#include <string>
#include <vector>

namespace vantrel::platform {

// Starts argv[0] (looked up on PATH) without waiting for it.
// Returns an empty string on success, else the reason.
std::string spawn_detached(const std::vector<std::string>& argv);

// Opens a folder in the system's file manager (xdg-open on Linux).
std::string open_folder(const std::string& path);

// Opens an address with the system's default handler.
std::string open_uri(const std::string& uri);

// Replaces this process with a fresh run of `program` (normally
// /proc/self/exe, or a newly installed copy), given `argv` (argv[0]
// included). Returns only on failure, with the reason.
std::string restart_self(const std::string& program, const std::vector<std::string>& argv);

}  // namespace vantrel::platform
