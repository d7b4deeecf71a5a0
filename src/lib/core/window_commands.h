// open_note_window and the window.* services acting on the calling window.
#pragma once

#include <string>

#include "lib/core/command_router.h"
#include "lib/core/window_manager.h"

namespace vantrel {

// "editor-" + id with every '-' replaced by '_' (item-42 -> editor-item_42).
std::string editor_window_label(const std::string& item_id);

// Label, address "/editor?id=" + id (as given, not encoded), title, 900 x 700.
EditorWindowRequest editor_window_request(const std::string& item_id, const std::string& item_title);

void register_window_commands(CommandRouter& router, WindowManager& windows);

}  // namespace vantrel
