// Window operations and dialogs of the native host under a real window
// manager (openbox): the page drives window.* through the bridge and watches
// the "resized" events; dialogs are dismissed the way a user closes them.
// Needs a display (run through run_with_display.sh).
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include "lib/core/command_router.h"
#include "lib/core/window_commands.h"
#include "lib/gui/gtk_dialogs.h"
#include "page_app.h"

namespace vantrel::gui {
namespace {

// The page stores every event the native side emits through __vantrelEmit and drives the window
// commands in order. until polls up to 200 times every 50 ms, about 10 s, for a resized event that
// has both the new state and the matching width. All results go out through report before the
// final window.close, because that close ends the run.
constexpr const char* kPageScript = R"JS(
const ipc = window.webkit.messageHandlers.ipc;
const events = [];
window.__vantrelEmit = (name, payload) => events.push({ name, payload });
const call = (cmd, args = {}) => ipc.postMessage({ cmd, args });
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const lastResized = () => events.filter((e) => e.name === 'resized').map((e) => e.payload).at(-1);
const until = async (test) => {
  for (let i = 0; i < 200 && !test(); i++) await sleep(50);
  return test();
};
(async () => {
  const steps = {};
  steps.unknown = await call('no_such_command');
  steps.malformed = await ipc.postMessage('window.close');
  steps.withoutArgs = await ipc.postMessage({ cmd: 'window.isMaximized' });
  steps.dragWithoutPress = await call('window.startDragging');
  steps.before = await call('window.isMaximized');
  await call('window.maximize');
  // The state may change a moment before the size that goes with it: wait
  // for the event that has both.
  steps.sawMaximized = await until(() => lastResized()?.maximized === true && lastResized().width > 1000);
  steps.maximized = await call('window.isMaximized');
  steps.maximizedEvent = lastResized();
  await call('window.unmaximize');
  steps.sawRestored = await until(() => lastResized()?.maximized === false && lastResized().width === 800);
  steps.restored = await call('window.isMaximized');
  steps.restoredEvent = lastResized();
  await call('report', { steps });
  steps.close = await call('window.close');
})();
)JS";

TEST(WindowStates, PageDrivesWindowOperationsAndHearsResizedEvents) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
  const std::string html = "<!doctype html><html><body><script src='/page.js'></script></body></html>";
  const TestPage page(html, kPageScript);
  PageApp app;
  json steps;
  // report copies the page's steps into the test. steps stays null if the page never gets that
  // far, and the first assertion catches that.
  app.router.add({"report",
                  {{"steps", ArgKind::Object}},
                  Access::Everyone,
                  [&steps](const json& args, const CallContext&, Reply reply) {
                    steps = args["steps"];
                    reply(CallResult::success());
                  }});
  // Returns once the page's window.close has closed the only window.
  run_page_app(page, app, {"app.vantrel.WindowStatesTest"}, [](PageApp& app, GtkApplication*) {
    register_window_commands(app.router, *app.windows);
    WindowSpec spec;
    spec.label = "main";
    spec.title = "Window states";
    spec.min_width = 640;
    spec.min_height = 480;
    spec.decorated = false;
    open_page_window(app, spec);
  });

  ASSERT_TRUE(steps.is_object()) << "the page never reported";
  // Command errors resolve the call with {error}; they never reject it.
  ASSERT_TRUE(steps["unknown"].contains("error")) << steps.dump();
  EXPECT_NE(steps["unknown"]["error"].get<std::string>().find("no_such_command"), std::string::npos);
  ASSERT_TRUE(steps["malformed"].contains("error")) << steps.dump();
  // A message without args still runs the command: isMaximized answers false. startDragging with
  // no press held answers with a null ok.
  EXPECT_EQ(steps["withoutArgs"], json({{"ok", false}}));
  EXPECT_EQ(steps["dragWithoutPress"], json({{"ok", nullptr}}));
  EXPECT_EQ(steps["before"], json({{"ok", false}}));
  EXPECT_TRUE(steps["sawMaximized"].get<bool>()) << steps.dump();
  EXPECT_EQ(steps["maximized"], json({{"ok", true}}));
  EXPECT_TRUE(steps["sawRestored"].get<bool>()) << steps.dump();
  EXPECT_EQ(steps["restored"], json({{"ok", false}}));
  // A maximized window fills the 1600 x 1200 screen; restored it is back to 800 x 600.
  EXPECT_GT(steps["maximizedEvent"]["width"].get<int>(), 1000) << steps.dump();
  const json& restored = steps["restoredEvent"];
  EXPECT_EQ(restored["width"], 800) << restored.dump();
  EXPECT_EQ(restored["height"], 600) << restored.dump();
  EXPECT_EQ(restored["maximized"], false) << restored.dump();
}

// Closes the one dialog that is open, as the user would (Escape / close button).
GtkWindow* open_dialog() {
  // Returns the first visible toplevel, or null. In the dialog test no other window is shown, so
  // this is the open dialog.
  GListModel* toplevels = gtk_window_get_toplevels();
  for (guint i = 0; i < g_list_model_get_n_items(toplevels); ++i) {
    auto* window = GTK_WINDOW(g_list_model_get_item(toplevels, i));
    // Drops the reference that get_item added; the toplevel list still holds the window.
    g_object_unref(window);
    if (gtk_widget_get_visible(GTK_WIDGET(window))) return window;
  }
  return nullptr;
}

// Polls up to 200 times, iterating the main context once and sleeping 10 ms each time, about 2 s
// in all, for the dialog to appear.
GtkWindow* wait_for_dialog() {
  for (int i = 0; i < 200; ++i) {
    if (GtkWindow* dialog = open_dialog()) return dialog;
    g_main_context_iteration(nullptr, FALSE);
    g_usleep(10000);
  }
  return nullptr;
}

template <typename Done>
void wait_until(const Done& done) {
  // Up to 500 rounds of one main-context iteration and a 2 ms sleep, about 1 s. It returns early
  // once done holds, and the caller asserts on the outcome afterwards.
  for (int i = 0; i < 500 && !done(); ++i) g_main_context_iteration(nullptr, FALSE), g_usleep(2000);
}

TEST(Dialogs, DismissedPickersAnswerNullAndAlertsComplete) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
  // GTK is initialised directly because the application is never run. The dialogs are driven by
  // iterating the main context by hand.
  ASSERT_TRUE(gtk_init_check());
  GtkApplication* app = gtk_application_new("app.vantrel.DialogsTest", G_APPLICATION_NON_UNIQUE);
  GtkDialogs dialogs(app);

  const struct {
    Dialogs::Kind kind;
    const char* filter;  // the one filter the chooser offers, or nullptr
  } pickers[] = {
      {Dialogs::Kind::AnyFile, nullptr}, {Dialogs::Kind::VtxFile, "Vantrel Backup"}, {Dialogs::Kind::Folder, nullptr}};
  // Each picker is opened, inspected while it waits, then closed as a user would close it. Its
  // callback must then carry neither a path nor an error.
  for (const auto& picker : pickers) {
    std::optional<PickResult> result;
    dialogs.pick(picker.kind, [&](PickResult r) { result = std::move(r); });
    GtkWindow* dialog = wait_for_dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(result.has_value()) << "a picker must wait for the user";
    // The filter check applies only when the dialog is itself a file chooser. The VtxFile picker
    // must offer exactly one filter with that name; the others offer none.
    if (GTK_IS_FILE_CHOOSER(dialog)) {
      GListModel* filters = gtk_file_chooser_get_filters(GTK_FILE_CHOOSER(dialog));
      if (picker.filter) {
        ASSERT_EQ(g_list_model_get_n_items(filters), 1u);
        auto* filter = GTK_FILE_FILTER(g_list_model_get_item(filters, 0));
        EXPECT_STREQ(gtk_file_filter_get_name(filter), picker.filter);
        g_object_unref(filter);
      } else {
        EXPECT_EQ(g_list_model_get_n_items(filters), 0u);
      }
      g_object_unref(filters);
    }
    // gtk_window_close acts like the window's close button, so the picker sees a dismissal rather
    // than a choice.
    gtk_window_close(dialog);
    wait_until([&] { return result.has_value(); });
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->path.has_value());
    EXPECT_FALSE(result->error.has_value());
  }

  bool message_done = false;
  // A message box only completes; closing it must still call its callback.
  dialogs.message("Saved.", [&] { message_done = true; });
  GtkWindow* box = wait_for_dialog();
  ASSERT_NE(box, nullptr);
  gtk_window_close(box);
  wait_until([&] { return message_done; });
  EXPECT_TRUE(message_done);

  std::optional<bool> answer;
  dialogs.confirm("Replace everything?", [&](bool yes) { answer = yes; });
  box = wait_for_dialog();
  ASSERT_NE(box, nullptr);
  gtk_window_close(box);
  wait_until([&] { return answer.has_value(); });
  ASSERT_TRUE(answer.has_value());
  EXPECT_FALSE(*answer);  // closing the box is not a yes
  g_object_unref(app);
}

}  // namespace
}  // namespace vantrel::gui
