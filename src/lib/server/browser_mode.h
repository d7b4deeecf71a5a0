// `vantrel --browser [--port N] [--no-open]`: the UI and the command table on
// 127.0.0.1, for a browser instead of native windows.
#pragma once

namespace vantrel {

struct BrowserModeOptions {
  int port = 0;              // 0: any free port
  bool open_browser = true;  // start the default browser on the address
};

// Serves until SIGTERM or SIGINT; returns the process exit code.
int run_browser_mode(const BrowserModeOptions& options);

}  // namespace vantrel
