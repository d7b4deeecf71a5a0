#include "lib/server/browser_mode.h"

#include <glib-unix.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "lib/app/command_table.h"
#include "lib/core/system_services.h"
#include "lib/server/browser_server.h"
#include "lib/server/browser_windows.h"
#include "platform/log.h"
#include "platform/process.h"

namespace vantrel {

namespace {

// process.restart hands the token to the new image through this variable,
// so the page that asked for the restart keeps working at the same address.
constexpr const char* kKeptTokenVariable = "VANTREL_KEPT_TOKEN";

gboolean quit_loop(gpointer loop) {
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
  return G_SOURCE_REMOVE;
}

// The token a restart handed over, if any; never passed on to other children.
std::string take_kept_token() {
  const char* kept = std::getenv(kKeptTokenVariable);
  std::string token = kept ? kept : "";
  ::unsetenv(kKeptTokenVariable);
  bool well_formed = token.size() == 64 && token.find_first_not_of("0123456789abcdef") == std::string::npos;
  return well_formed ? token : "";
}

// Our own arguments with the port we listen on and without opening another
// browser tab: the restarted program serves the same address.
std::vector<std::string> arguments_keeping(int port) {
  std::vector<std::string> in = restart_arguments(), out;
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] == "--port")
      ++i;
    else if (in[i] != "--no-open" && in[i].rfind("--port=", 0) != 0)
      out.push_back(in[i]);
  }
  out.push_back("--no-open");
  out.push_back("--port=" + std::to_string(port));
  return out;
}

bool has_display() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

}  // namespace

int run_browser_mode(const BrowserModeOptions& options) {
  std::signal(SIGPIPE, SIG_IGN);
  std::string token = take_kept_token();
  const bool restarted = !token.empty();
  try {
    if (token.empty()) token = make_access_token();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Failed to start browser mode: %s\n", e.what());
    return 1;
  }

  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  BrowserWindowManager windows;
  BrowserDialogs dialogs;
  HostCommands host(windows, dialogs, platform::make_default_value_store());

  BrowserServerOptions server_options;
  server_options.router = &host.router();
  server_options.assets = embedded_assets();
  server_options.token = token;
  server_options.loop_context = g_main_loop_get_context(loop);
  BrowserServer server(server_options);
  int port = server.bind(options.port);
  if (port < 0 && restarted && options.port != 0) {
    // Someone took our address while we restarted: a new one beats none.
    log_line("The address 127.0.0.1:" + std::to_string(options.port) + " was taken during the restart");
    port = server.bind(0);
  }
  if (port < 0) {
    std::fprintf(stderr, "Failed to start browser mode: cannot listen on 127.0.0.1:%d\n", options.port);
    g_main_loop_unref(loop);
    return 1;
  }
  server.start();
  set_restart_arguments(arguments_keeping(port));
  set_restart_environment(kKeptTokenVariable, token);

  std::string url = "http://127.0.0.1:" + std::to_string(port) + "/?token=" + token;
  log_line("Vantrel is running at " + url);
  if (options.open_browser && !has_display()) {
    log_line("No display, so no browser was started: open the address above in a browser on this machine.");
  } else if (options.open_browser) {
    std::string problem = platform::open_uri(url);
    if (!problem.empty())
      std::fprintf(stderr, "Could not open a browser (%s): open the address above yourself\n", problem.c_str());
  }

  g_unix_signal_add(SIGTERM, quit_loop, loop);
  g_unix_signal_add(SIGINT, quit_loop, loop);
  g_main_loop_run(loop);

  server.stop();
  host.sql().close(std::nullopt);
  g_main_loop_unref(loop);
  return 0;
}

}  // namespace vantrel
