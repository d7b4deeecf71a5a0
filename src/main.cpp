// Start-up: browser mode when asked for, the native windows otherwise.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "lib/app/command_table.h"
#include "lib/core/config_commands.h"
#include "lib/core/system_services.h"
#include "lib/gui/native_app.h"
#include "lib/server/browser_mode.h"
#include "start_hooks.h"

namespace {

struct StartOptions {
  bool browser = false;
  vantrel::BrowserModeOptions browser_options;
};

bool parse_port(const char* text, int& port) {
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < 0 || value > 65535) return false;
  port = static_cast<int>(value);
  return true;
}

// Returns false (after saying why) when the arguments make no sense.
bool parse_arguments(int argc, char** argv, StartOptions& options) {
  bool port_given = false, no_open = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--browser") {
      options.browser = true;
    } else if (arg == "--no-open") {
      no_open = true;
      options.browser_options.open_browser = false;
    } else if (arg == "--port" || arg.rfind("--port=", 0) == 0) {
      const char* value = nullptr;
      if (arg == "--port")
        value = i + 1 < argc ? argv[++i] : nullptr;
      else
        value = argv[i] + std::strlen("--port=");
      if (!value || !parse_port(value, options.browser_options.port)) {
        std::fprintf(stderr, "vantrel: --port needs a number from 0 to 65535\n");
        return false;
      }
      port_given = true;
    }
  }
  if ((port_given || no_open) && !options.browser) {
    std::fprintf(stderr, "vantrel: --port and --no-open only apply with --browser\n");
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Over the process's file size limit (ulimit -f) a write must fail like one
  // on a full disk, so the save is refused and reported with the typing kept,
  // rather than the signal ending the process.
  std::signal(SIGXFSZ, SIG_IGN);
  vantrel::set_restart_arguments(std::vector<std::string>(argv, argv + argc));
  StartOptions options;
  if (!parse_arguments(argc, argv, options)) return 2;
  if (options.browser) return vantrel::run_browser_mode(options.browser_options);

  std::unique_ptr<vantrel::HostCommands> host;
  auto window_size_store = vantrel::platform::make_default_value_store();
  vantrel::NativeAppOptions native;
  native.make_router = [&host](vantrel::WindowManager& windows,
                               vantrel::Dialogs& dialogs) -> const vantrel::CommandRouter& {
    host = std::make_unique<vantrel::HostCommands>(windows, dialogs, vantrel::platform::make_default_value_store());
    return host->router();
  };
  native.load_window_size = [&window_size_store]() -> std::optional<vantrel::WindowSize> {
    auto stored = vantrel::load_window_size(*window_size_store);
    if (!stored) return std::nullopt;
    return vantrel::WindowSize{stored->width, stored->height};
  };
  vantrel::install_start_hooks(native);
  return vantrel::run_native_app(argc, argv, native);
}
