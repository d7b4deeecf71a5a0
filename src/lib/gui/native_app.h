// The native application: GTK windows with WebKit web views.
#pragma once

#include <functional>
#include <optional>

#include "lib/core/command_router.h"
#include "lib/core/window_manager.h"

namespace vantrel {

namespace gui {
class GtkWindowManager;
}

struct WindowSize {
  double width = 0;
  double height = 0;
};

struct NativeAppOptions {
  // Builds the command table once the windowing backends exist; the router
  // must outlive the event loop.
  std::function<const CommandRouter&(WindowManager&, Dialogs&)> make_router;
  // The stored main window size, or nullopt (read once, before the loop runs).
  std::function<std::optional<WindowSize>()> load_window_size;
  // Runs once the main window is shown (test probes; unset in the program).
  std::function<void(gui::GtkWindowManager&, const CommandRouter&)> on_started;
};

// Creates the main window, restores its size, runs the event loop until the
// last window closes. Returns the process exit code.
int run_native_app(int argc, char** argv, const NativeAppOptions& options);

}  // namespace vantrel
