/*
 * Registers the three pickers, open to every window, and the message and confirm dialogs, open
 * only to app windows. Each handler passes its reply into the Dialogs callback, so the call is
 * answered when the dialog closes.
 */
#include "lib/core/dialog_commands.h"

namespace vantrel {

namespace {

void add_picker(CommandRouter& router, Dialogs& dialogs, const char* name, Dialogs::Kind kind, std::string failure) {
  // Handlers capture dialogs by reference, so the Dialogs object must outlive the router; the
  // failure prefix is copied into each closure.
  router.add({name, {}, Access::Everyone, [&dialogs, kind, failure](const json&, const CallContext&, Reply reply) {
                dialogs.pick(kind, [reply, failure](PickResult result) {
                  // An error takes precedence over a path; with neither, the picker was cancelled
                  // and the answer is null.
                  if (result.error)
                    reply(CallResult::failure(failure + *result.error));
                  else if (result.path)
                    reply(CallResult::success(*result.path));
                  else
                    reply(CallResult::success());  // cancelled
                });
              }});
}

}  // namespace

void register_dialog_commands(CommandRouter& router, Dialogs& dialogs) {
  add_picker(router, dialogs, "pick_file", Dialogs::Kind::AnyFile, "Failed to run file picker: ");
  add_picker(router, dialogs, "pick_vtx_file", Dialogs::Kind::VtxFile, "Failed to run file picker: ");
  add_picker(router, dialogs, "pick_folder", Dialogs::Kind::Folder, "Failed to run folder picker: ");

  router.add({"dialog.message",
              {{"message", ArgKind::AnyText}},
              Access::AppWindows,
              [&dialogs](const json& args, const CallContext&, Reply reply) {
                dialogs.message(args["message"].get<std::string>(), [reply] { reply(CallResult::success()); });
              }});
  router.add({"dialog.confirm",
              {{"message", ArgKind::AnyText}},
              Access::AppWindows,
              [&dialogs](const json& args, const CallContext&, Reply reply) {
                // The answer is the user's choice as true or false.
                dialogs.confirm(args["message"].get<std::string>(),
                                [reply](bool yes) { reply(CallResult::success(yes)); });
              }});
}

}  // namespace vantrel
