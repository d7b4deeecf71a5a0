/*
 * Builds an editor-window request from an item id and title, and registers the window commands on
 * the router. open_note_window is open to every caller: it asks the WindowManager to open or focus
 * an editor and answers once the manager reports back. The window.* commands are limited to app
 * windows and act on the window the call came from, named by ctx.label. Every handler captures
 * `windows` by reference, so the WindowManager must outlive the router's use of these handlers.
 */
#include "lib/core/window_commands.h"

#include <algorithm>

namespace vantrel {

std::string editor_window_label(const std::string& item_id) {
  std::string label = "editor-" + item_id;
  // Starting 7 characters in skips the "editor-" prefix, so its own dash survives: "item-42"
  // becomes "editor-item_42".
  std::replace(label.begin() + 7, label.end(), '-', '_');
  return label;
}

EditorWindowRequest editor_window_request(const std::string& item_id, const std::string& item_title) {
  EditorWindowRequest request;
  request.label = editor_window_label(item_id);
  // The id goes in exactly as given.
  request.path = "/editor?id=" + item_id;
  request.title = item_title + " - Vantrel";
  request.width = 900;
  request.height = 700;
  return request;
}

void register_window_commands(CommandRouter& router, WindowManager& windows) {
  router.add({"open_note_window",
              {{"itemId", ArgKind::Text}, {"itemTitle", ArgKind::AnyText}},
              Access::Everyone,
              [&windows](const json& args, const CallContext&, Reply reply) {
                auto request =
                    editor_window_request(args["itemId"].get<std::string>(), args["itemTitle"].get<std::string>());
                // reply is copied into the callback, so the answer goes out whenever the manager
                // calls done, which may be on a later turn of the loop.
                windows.open_editor(request, [reply](std::optional<std::string> error) {
                  if (error)
                    reply(CallResult::failure("Failed to create window: " + *error));
                  else
                    reply(CallResult::success());
                });
              }});

  using Action = void (WindowManager::*)(const std::string&);
  // Registers a command that takes no arguments and is bound to one member-function pointer;
  // `action` is captured by value because each handler outlives this call.
  auto add_action = [&](const char* name, Action action) {
    router.add({name, {}, Access::AppWindows, [&windows, action](const json&, const CallContext& ctx, Reply reply) {
                  (windows.*action)(ctx.label);
                  reply(CallResult::success());
                }});
  };
  // Each of these answers success right after calling the method, whatever the method did.
  add_action("window.minimize", &WindowManager::minimize);
  add_action("window.maximize", &WindowManager::maximize);
  add_action("window.unmaximize", &WindowManager::unmaximize);
  add_action("window.startDragging", &WindowManager::start_dragging);
  // The answer goes out before the window (and its page) goes away.
  router.add({"window.close", {}, Access::AppWindows, [&windows](const json&, const CallContext& ctx, Reply reply) {
                reply(CallResult::success());
                windows.close(ctx.label);
              }});
  router.add(
      {"window.isMaximized", {}, Access::AppWindows, [&windows](const json&, const CallContext& ctx, Reply reply) {
         // The boolean from is_maximized is the success payload.
         reply(CallResult::success(windows.is_maximized(ctx.label)));
       }});
}

}  // namespace vantrel
