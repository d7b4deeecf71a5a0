/*
 * Keeps the process-wide restart settings (arguments, extra environment variables and program
 * path) behind one mutex, and registers three app-window commands: path.join, shell.open and
 * process.restart. process.restart replies first, then a GLib timeout calls exec_restart.
 * exec_restart copies the settings under the lock, sets the environment variables and hands the
 * copies to platform::restart_self. It returns only an error text, which restart_now logs.
 */
#include "lib/core/system_services.h"

#include <glib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <utility>

#include "platform/log.h"
#include "platform/process.h"

namespace vantrel {

namespace {

std::mutex restart_mutex;
std::vector<std::string> restart_argv;
std::vector<std::pair<std::string, std::string>> restart_env;
// Used as the program to restart until set_restart_program replaces it.
std::string restart_program = "/proc/self/exe";

// Lower-cased text before the first colon, or "" when there is no colon, the colon comes first,
// the first character is not a letter, or any character is not a letter, digit, '+', '-' or '.';
// for example "Mailto:a@b" gives "mailto".
std::string lower_scheme(const std::string& address) {
  auto colon = address.find(':');
  if (colon == std::string::npos || colon == 0) return {};
  std::string scheme = address.substr(0, colon);
  if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return {};
  for (char& c : scheme) {
    unsigned char u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
    c = static_cast<char>(std::tolower(u));
  }
  return scheme;
}

// Returning G_SOURCE_REMOVE makes the timeout fire once.
gboolean restart_now(gpointer) {
  log_line("Failed to restart: " + exec_restart());
  return G_SOURCE_REMOVE;
}

}  // namespace

void set_restart_arguments(std::vector<std::string> argv) {
  std::lock_guard<std::mutex> lock(restart_mutex);
  restart_argv = std::move(argv);
}

std::vector<std::string> restart_arguments() {
  std::lock_guard<std::mutex> lock(restart_mutex);
  return restart_argv;
}

void set_restart_environment(std::string name, std::string value) {
  std::lock_guard<std::mutex> lock(restart_mutex);
  // Entries pile up, and a name given twice is set in order, so its last value wins.
  restart_env.emplace_back(std::move(name), std::move(value));
}

void set_restart_program(std::string path) {
  std::lock_guard<std::mutex> lock(restart_mutex);
  restart_program = std::move(path);
}

std::string exec_restart() {
  std::vector<std::string> args;
  std::string program;
  {
    std::lock_guard<std::mutex> lock(restart_mutex);
    args = restart_argv;
    program = restart_program;
    // Applied to this process's environment while the lock is held, before restart_self runs.
    for (const auto& [name, value] : restart_env) ::setenv(name.c_str(), value.c_str(), 1);
  }
  return platform::restart_self(program, args);
}

bool is_openable_address(const std::string& address) {
  std::string scheme = lower_scheme(address);
  // A missing or malformed scheme yields "", so such addresses are refused along with every scheme
  // not listed.
  return scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "tel";
}

std::string join_paths(const std::vector<std::string>& parts) {
  std::filesystem::path joined;
  for (const auto& part : parts)
    if (!part.empty()) joined /= part;
  return joined.string();
}

void register_system_services(CommandRouter& router) {
  router.add({"path.join",
              {{"paths", ArgKind::TextArray}},
              Access::AppWindows,
              [](const json& args, const CallContext&, Reply reply) {
                reply(CallResult::success(join_paths(args["paths"].get<std::vector<std::string>>())));
              }});
  router.add({"shell.open",
              {{"path", ArgKind::Text}},
              Access::AppWindows,
              [](const json& args, const CallContext&, Reply reply) {
                const auto address = args["path"].get<std::string>();
                if (!is_openable_address(address))
                  return reply(CallResult::failure("Refused to open \"" + address +
                                                   "\": only http, https, mailto and tel addresses can be opened"));
                std::string problem = platform::open_uri(address);
                if (!problem.empty()) return reply(CallResult::failure("Failed to open address: " + problem));
                reply(CallResult::success());
              }});
  router.add({"process.restart", {}, Access::AppWindows, [](const json&, const CallContext&, Reply reply) {
                // Answer first; the new image replaces us a moment later.
                reply(CallResult::success());
                // The callback runs on the default GLib main context after at least 200 ms, so it
                // needs that loop to be running.
                g_timeout_add(200, restart_now, nullptr);
              }});
}

}  // namespace vantrel
