// path.join, shell.open and process.restart.
#pragma once

#include <string>
#include <vector>

#include "lib/core/command_router.h"

namespace vantrel {

// The arguments process.restart starts the program with again (set by main;
// browser mode adds what keeps its address).
void set_restart_arguments(std::vector<std::string> argv);
std::vector<std::string> restart_arguments();
// A variable set for the restarted program only, never for other children.
void set_restart_environment(std::string name, std::string value);

// The program a restart starts. By default the running image; after an
// update has replaced the program file, that file (the running image is the
// old program).
void set_restart_program(std::string path);

// Replaces this process with the program to restart, with the arguments set
// above. Returns only on failure, with the reason.
std::string exec_restart();

// True for the only address schemes shell.open hands to the system:
// http, https, mailto and tel.
bool is_openable_address(const std::string& address);

std::string join_paths(const std::vector<std::string>& parts);

void register_system_services(CommandRouter& router);

}  // namespace vantrel
