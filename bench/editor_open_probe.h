// Times opening an editor window in the native program: from the open
// request to the new page's navigation start (window and web view creation),
// then the note's first screen, whole note and editable moments in the page.
#pragma once

#include <string>

#include "lib/core/command_router.h"
#include "lib/gui/gtk_window_manager.h"

namespace vantrel::gui {

// Once the main page is ready (and a second has passed, so start-up work is
// over; VANTREL_EDITOR_OPEN_SETTLE sets another wait in ms), opens `item_id` as the main window would and prints one
// line "editor open: ..." when the note is editable (bench/native_editor_open.sh).
void watch_editor_open(GtkWindowManager& windows, const CommandRouter& router, const std::string& item_id);

}  // namespace vantrel::gui
