// Hooks for the smoke test and the bridge benchmark, built only into the
// test executable vantrel_smoke and driven by environment variables.
//
//   VANTREL_SMOKE=1           print "page ready: <label>" once per window whose
//                             page has set data-vantrel-ready="true"
//   VANTREL_SMOKE_OPEN=<id>   once the main page is ready, run open_note_window
//                             for that leaf id as the main window would
//   VANTREL_BENCH=<calls>     once the main page is ready, time <calls>
//                             sequential bridge calls, print the figures and
//                             close every window
//   VANTREL_FIRST_VIEW=1      print the main window's first-view time
//                             (bench/native_first_view.sh)
//   VANTREL_EDITOR_OPEN=<id>  a second after the main page is ready, open that
//                             leaf's editor window and print how long its
//                             creation and its note's first screen took
//                             (bench/native_editor_open.sh)
#pragma once

#include "lib/core/command_router.h"
#include "lib/gui/gtk_window_manager.h"

namespace vantrel::gui {

void install_smoke_hooks(GtkWindowManager& windows, const CommandRouter& router);

}  // namespace vantrel::gui
