// Times the native bridge from inside the main page: sequential awaited calls
// of a trivial command and of a one-row SELECT, printed in µs per call.
#pragma once

#include "lib/gui/app_window.h"
#include "lib/gui/gtk_window_manager.h"

namespace vantrel::gui {

// Runs in `window`'s page, prints the figures, then closes every window.
void run_bridge_benchmark(GtkWindowManager& windows, AppWindow& window, long calls);

}  // namespace vantrel::gui
