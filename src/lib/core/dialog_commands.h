// The pickers (pick_file, pick_vtx_file, pick_folder) and the dialog.message /
// dialog.confirm services.
#pragma once

#include "lib/core/command_router.h"
#include "lib/core/window_manager.h"

namespace vantrel {

void register_dialog_commands(CommandRouter& router, Dialogs& dialogs);

}  // namespace vantrel
