// Times the main window's first view in the native window: navigation start
// to the first frame drawn with a leaf row, taken inside the page.
#pragma once

#include "lib/gui/gtk_window_manager.h"

namespace vantrel::gui {

// Watches the main window's page from its first script on; prints
// "first view: <ms> ms, scripts ready <ms> ms, <n> host calls" once the first
// leaf row has been drawn. Call before the page's document exists (while the
// loop has not run since the window was created).
void watch_first_view(GtkWindowManager& windows);

}  // namespace vantrel::gui
