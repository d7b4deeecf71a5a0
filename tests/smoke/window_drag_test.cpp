// Moving the frameless window from a drag region: the page answers a press
// with window.startDragging and the window follows the pointer (the press
// was captured on its way to the page). Needs a display with openbox.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gdk/x11/gdkx.h>
#include <gtk/gtk.h>

#include "lib/core/command_router.h"
#include "lib/core/window_commands.h"
#include "page_app.h"

namespace vantrel::gui {
namespace {

// Every mouse press on the page asks for a drag, while the button is still held. The load event
// sends ready, which starts the scripted drag.
constexpr const char* kScript = R"JS(
const ipc = window.webkit.messageHandlers.ipc;
document.addEventListener('mousedown', () => ipc.postMessage({ cmd: 'window.startDragging', args: {} }));
window.addEventListener('load', () => ipc.postMessage({ cmd: 'ready', args: {} }));
)JS";

// State shared by the ready handler, both timers and the test body. It lives on the test's stack
// for the whole run.
struct DragRun {
  PageApp app;
  std::string window_id;
  std::string before;
  std::string after;
};

// "x,y" of the window on screen, as the window manager placed it.
std::string position_of(const std::string& window_id) {
  gchar* out = nullptr;
  const std::string command = "xdotool getwindowgeometry " + window_id;
  if (!g_spawn_command_line_sync(command.c_str(), &out, nullptr, nullptr, nullptr)) return "";
  std::string text = out ? out : "";
  g_free(out);
  // Expects "Position: " followed by the coordinates and a space. The 10 characters of that prefix
  // are skipped and the text up to the next space is kept, so "Position: 120,80 (screen: 0)" gives
  // "120,80". Any failure gives an empty string.
  const auto start = text.find("Position: ");
  if (start == std::string::npos) return "";
  const auto end = text.find(' ', start + 10);
  return text.substr(start + 10, end - start - 10);
}

void drag(DragRun* run) {
  AppWindow* main = run->app.windows->find("main");
  // The X11 id of the main window's surface, in the form xdotool takes. This needs the X11
  // backend, which the open callback checks.
  run->window_id = std::to_string(gdk_x11_surface_get_xid(gtk_native_get_surface(GTK_NATIVE(main->window()))));
  run->before = position_of(run->window_id);
  // Presses at (100,100) inside the window, then moves by (100,60) and by (50,20), a total of
  // (150,80). There are pauses between steps, and the button is released last.
  const std::string command = "xdotool mousemove --window " + run->window_id +
                              " 100 100 mousedown 1 sleep 1 mousemove_relative 100 60 sleep 0.5 "
                              "mousemove_relative 50 20 sleep 1 mouseup 1";
  // Started asynchronously so the main loop keeps running and the window can follow the pointer.
  g_spawn_command_line_async(command.c_str(), nullptr);
  // 5 s covers the script's 2.5 s of sleeps. The new position is then read and main is closed,
  // which ends run_page_app.
  g_timeout_add(
      5000,
      +[](gpointer data) -> gboolean {
        auto* run = static_cast<DragRun*>(data);
        run->after = position_of(run->window_id);
        run->app.windows->close("main");
        return G_SOURCE_REMOVE;
      },
      run);
}

TEST(WindowDrag, StartDraggingMovesTheWindowWithThePointer) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
  const std::string page =
      "<!doctype html><html><body style='margin:0;height:100vh'>drag me"
      "<script src='/page.js'></script></body></html>";
  const TestPage test_page(page, kScript);
  DragRun run;
  run.app.router.add({"ready", {}, Access::Everyone, [&run](const json&, const CallContext&, Reply reply) {
                        reply(CallResult::success());
                        // Waits 500 ms after the page's ready before starting the drag.
                        g_timeout_add(
                            500,
                            +[](gpointer data) -> gboolean {
                              drag(static_cast<DragRun*>(data));
                              return G_SOURCE_REMOVE;
                            },
                            &run);
                      }});
  run_page_app(test_page, run.app, {"app.vantrel.WindowDragTest"}, [](PageApp& app, GtkApplication* gtk_app) {
    // Without X11 the application quits at once. before stays empty, so the first assertion below
    // fails.
    if (!GDK_IS_X11_DISPLAY(gdk_display_get_default())) {
      g_application_quit(G_APPLICATION(gtk_app));
      return;
    }
    register_window_commands(app.router, *app.windows);
    WindowSpec spec;
    spec.label = "main";
    spec.title = "Drag";
    spec.decorated = false;
    open_page_window(app, spec);
  });

  // before is set only by drag. It stays empty if ready never arrived or if xdotool gave no
  // position.
  ASSERT_FALSE(run.before.empty()) << "the page never became ready";
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  ASSERT_EQ(std::sscanf(run.before.c_str(), "%d,%d", &x0, &y0), 2) << run.before;
  ASSERT_EQ(std::sscanf(run.after.c_str(), "%d,%d", &x1, &y1), 2) << run.after;
  // The pointer moved by (150, 80); the window follows it.
  EXPECT_NEAR(x1 - x0, 150, 20) << run.before << " -> " << run.after;
  EXPECT_NEAR(y1 - y0, 80, 20) << run.before << " -> " << run.after;
}

}  // namespace
}  // namespace vantrel::gui
