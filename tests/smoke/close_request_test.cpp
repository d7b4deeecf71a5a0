// Closing a window lets its page finish what it still has to write. Four
// windows, closed one after the other: with the window manager's close key
// (a page that writes after 500 ms, one that never finishes, one whose
// handler throws) and through window.close as the title bar does. The process
// must end with the last window. Needs a display (run through
// run_with_display.sh) and xdotool.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include "lib/core/command_router.h"
#include "lib/core/window_commands.h"
#include "lib/gui/close_guard.h"
#include "page_app.h"

namespace vantrel::gui {
namespace {

using Clock = std::chrono::steady_clock;

// "asked" marks the moment the page is asked to finish; "written" stands for
// the save that must reach the host before the window goes.
constexpr const char* kPageScript = R"JS(
const ipc = window.webkit.messageHandlers.ipc;
const call = (cmd, args = {}) => ipc.postMessage({ cmd, args });
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const handlers = {
  'editor-slow': async () => { call('asked'); await sleep(500); await call('written'); },
  'editor-hanging': () => { call('asked'); return new Promise(() => {}); },
  'editor-broken': async () => { await call('asked'); throw new Error('broken handler'); },
  'main': async () => { call('asked'); await sleep(300); await call('written'); },
};
window.__vantrelBeforeClose = handlers[window.__VANTREL__.label];
call('ready');
)JS";

enum class CloseBy { Key, TitleBar };

struct Case {
  const char* label;
  const char* title;
  CloseBy by;
  bool writes;
};

const Case kCases[] = {
    {"editor-slow", "Close test slow", CloseBy::Key, true},
    {"editor-hanging", "Close test hanging", CloseBy::Key, false},
    {"editor-broken", "Close test broken", CloseBy::Key, false},
    {"main", "Close test title bar", CloseBy::TitleBar, true},
};

struct Seen {
  bool ready = false;
  std::optional<Clock::time_point> asked, written, destroyed;
  bool close_started = false;
};

struct CloseRun {
  PageApp app;
  std::map<std::string, Seen> seen;
  size_t current = 0;
  std::vector<std::string> problems;
};

// The window manager's close key, pressed only while the window has the
// focus; a busy machine can swallow a try, so it is repeated until the window
// is gone (a repeat while the page finishes must change nothing).
void press_close_key(CloseRun& run, const char* title) {
  const std::string script = std::string(R"SH(
t='^)SH") + title + R"SH($'
wid=$(xdotool search --onlyvisible --name "$t" | head -n1)
[ -n "$wid" ] || exit 1
for try in 1 2 3; do
  xdotool windowactivate "$wid" 2>/dev/null
  for i in $(seq 30); do [ "$(xdotool getactivewindow 2>/dev/null)" = "$wid" ] && break; sleep 0.1; done
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$wid" ] && xdotool key --clearmodifiers alt+F4
  for i in $(seq 90); do xdotool search --onlyvisible --name "$t" >/dev/null 2>&1 || exit 0; sleep 0.1; done
done
exit 1
)SH";
  const char* argv[] = {"sh", "-c", script.c_str(), nullptr};
  GError* error = nullptr;
  if (!g_spawn_async(nullptr, const_cast<char**>(argv), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr,
                     &error)) {
    run.problems.push_back(std::string("could not run xdotool: ") + error->message);
    g_error_free(error);
  }
}

// The title bar's close button: window.close through the page's own bridge.
void press_title_bar_close(AppWindow& window) {
  webkit_web_view_evaluate_javascript(window.view(),
                                      "window.webkit.messageHandlers.ipc.postMessage({cmd: 'window.close', args: {}})",
                                      -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

gboolean drive(gpointer data) {
  auto& run = *static_cast<CloseRun*>(data);
  if (run.current >= std::size(kCases)) return G_SOURCE_REMOVE;
  const Case& c = kCases[run.current];
  Seen& seen = run.seen[c.label];
  if (seen.destroyed) {
    ++run.current;
    return G_SOURCE_CONTINUE;
  }
  if (!seen.ready || seen.close_started) return G_SOURCE_CONTINUE;
  seen.close_started = true;
  if (c.by == CloseBy::Key) {
    press_close_key(run, c.title);
  } else if (AppWindow* window = run.app.windows->find(c.label)) {
    press_title_bar_close(*window);
  }
  return G_SOURCE_CONTINUE;
}

void add_page_commands(CloseRun& run) {
  auto stamp = [&run](const char* name, std::optional<Clock::time_point> Seen::*field, bool close_again) {
    run.app.router.add(
        {name, {}, Access::Everyone, [&run, field, close_again](const json&, const CallContext& ctx, Reply reply) {
           Seen& seen = run.seen[ctx.label];
           if (!(seen.*field)) seen.*field = Clock::now();
           reply(CallResult::success());
           // A second close while the page is still busy is ignored.
           if (close_again && ctx.label == "editor-slow")
             if (AppWindow* window = run.app.windows->find(ctx.label)) gtk_window_close(window->window());
         }});
  };
  stamp("asked", &Seen::asked, true);
  stamp("written", &Seen::written, false);
  run.app.router.add({"ready", {}, Access::Everyone, [&run](const json&, const CallContext& ctx, Reply reply) {
                        run.seen[ctx.label].ready = true;
                        reply(CallResult::success());
                      }});
}

double ms_between(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

TEST(CloseRequest, PageFinishesItsWritesBeforeTheWindowCloses) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
  const std::string html = "<!doctype html><html><body><script src='/page.js'></script></body></html>";
  const TestPage page(html, kPageScript);
  CloseRun run;
  add_page_commands(run);
  // Returns when the last window has closed; a stuck close must fail the
  // test, not hang it.
  const auto started = Clock::now();
  run_page_app(page, run.app, {"app.vantrel.CloseRequestTest", 45}, [&run](PageApp& app, GtkApplication*) {
    register_window_commands(app.router, *app.windows);
    for (const Case& c : kCases) {
      WindowSpec spec;
      spec.label = c.label;
      spec.title = c.title;
      spec.width = 500;
      spec.height = 400;
      AppWindow* window = open_page_window(app, spec);
      if (!window) return;
      g_signal_connect(window->window(), "destroy", G_CALLBACK(+[](GtkWidget* widget, gpointer data) {
                         auto* run = static_cast<CloseRun*>(data);
                         const char* title = gtk_window_get_title(GTK_WINDOW(widget));
                         for (const Case& c : kCases)
                           if (title && std::string(title) == c.title) run->seen[c.label].destroyed = Clock::now();
                       }),
                       &run);
    }
    g_timeout_add(100, drive, &run);
  });
  const double run_ms = ms_between(started, Clock::now());

  for (const std::string& problem : run.problems) ADD_FAILURE() << problem;
  EXPECT_LT(run_ms, 44000) << "the run ended on its safety limit, not with its last window";
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.label);
    const Seen& seen = run.seen[c.label];
    ASSERT_TRUE(seen.ready) << "the page never loaded";
    ASSERT_TRUE(seen.asked.has_value()) << "the page was never asked to finish";
    ASSERT_TRUE(seen.destroyed.has_value()) << "the window never closed";
    const double open_ms = ms_between(*seen.asked, *seen.destroyed);
    if (c.writes) {
      ASSERT_TRUE(seen.written.has_value()) << "the page's write never reached the host";
      EXPECT_LT(*seen.written, *seen.destroyed) << "the window closed before the write arrived";
    }
    if (std::string(c.label) == "editor-hanging") {
      // Held for the time limit, then closed anyway.
      EXPECT_GE(open_ms, CloseGuard::kDefaultLimitMs - 100);
      EXPECT_LT(open_ms, CloseGuard::kDefaultLimitMs + 3000);
    } else {
      // Closed as soon as the page was done, not held for the limit.
      EXPECT_LT(open_ms, CloseGuard::kDefaultLimitMs - 1000);
    }
  }
}

}  // namespace
}  // namespace vantrel::gui
