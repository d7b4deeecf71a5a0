#include "lib/server/browser_mode.h"

#include <glib-unix.h>

#include <csignal>
#include <cstdio>
#include <exception>

#include "lib/core/command_table.h"
#include "lib/core/log.h"
#include "lib/server/browser_server.h"
#include "lib/server/browser_windows.h"
#include "platform/process.h"

namespace vantrel {

namespace {

gboolean quit_loop(gpointer loop) {
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
  return G_SOURCE_REMOVE;
}

}  // namespace

int run_browser_mode(const BrowserModeOptions& options) {
  std::signal(SIGPIPE, SIG_IGN);
  std::string token;
  try {
    token = make_access_token();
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
  if (port < 0) {
    std::fprintf(stderr, "Failed to start browser mode: cannot listen on 127.0.0.1:%d\n", options.port);
    g_main_loop_unref(loop);
    return 1;
  }
  server.start();

  std::string url = "http://127.0.0.1:" + std::to_string(port) + "/?token=" + token;
  log_line("Vantrel is running at " + url);
  if (options.open_browser) {
    std::string problem = platform::open_uri(url);
    if (!problem.empty()) std::fprintf(stderr, "Could not open a browser (%s): open the address above yourself\n", problem.c_str());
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
