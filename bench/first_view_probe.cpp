// The native first-view probe: a script added to the main window before its
// document exists marks the first frame with a leaf row; the host asks for
// the mark until it is there and prints it.
#include "first_view_probe.h"

#include <cstdio>
#include <string>

namespace vantrel::gui {
namespace {

// The same moment the browser-mode benchmarks take: the frame after the
// first leaf row of the branch view is in the document.
constexpr const char* kWatch = R"JS(
(() => {
  // Host calls as the page's side of the bridge sends and answers them.
  const calls = [];
  const byId = new Map();
  window.addEventListener('vantrel:ipc-call', (e) => {
    const { id, message } = e.detail || {};
    const call = { cmd: message && message.cmd, sent: performance.now(), answered: 0, bytes: 0 };
    calls.push(call);
    byId.set(id, call);
  });
  window.addEventListener('vantrel:ipc-answer', (e) => {
    const { id, answer } = e.detail || {};
    const call = byId.get(id);
    if (!call) return;
    call.answered = performance.now();
    call.bytes = typeof answer === 'string' ? answer.length : 0;
  });
  let firstFrame = 0;
  const check = () => {
    if (!firstFrame) firstFrame = performance.now();
    if (document.querySelector('[role="row"][data-leaf-id]')) {
      const row = performance.now();
      // The first task after this frame: its paint is done by then.
      let painted = 0;
      setTimeout(() => { painted = performance.now(); }, 0);
      requestAnimationFrame(() => {
        const view = performance.now();
        // Marks of what followed the view are listed too (the rest of start-up).
        setTimeout(() => {
          const nav = performance.getEntriesByType('navigation')[0];
          window.__vantrelFirstView = JSON.stringify({
            view,
            scripts: nav ? nav.domContentLoadedEventEnd : 0,
            firstFrame,
            row,
            painted,
            calls: calls.filter((c) => c.sent < row),
            marks: performance.getEntriesByType('mark').map((m) => ({ name: m.name, at: m.startTime })),
          });
        }, 2000);
      });
      return;
    }
    requestAnimationFrame(check);
  };
  requestAnimationFrame(check);
})();
)JS";

// The page sets this only about two seconds after the view frame; until then the answer is null,
// which `on_answer` ignores because it is not a string.
constexpr const char* kQuestion = "window.__vantrelFirstView ?? null";

// `asking` keeps at most one evaluation in flight; `done` ends the polling timer. The probe itself
// is never freed.
struct Probe {
  GtkWindowManager& windows;
  bool asking = false;
  bool done = false;
};

void on_answer(GObject* source, GAsyncResult* result, gpointer data) {
  auto* probe = static_cast<Probe*>(data);
  // Cleared before anything else, so a null, failed or not-yet-ready answer still lets the next
  // tick ask again.
  probe->asking = false;
  JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
  // An evaluation error prints nothing; the timer simply asks again later.
  if (!value) return;
  if (jsc_value_is_string(value)) {
    char* text = jsc_value_to_string(value);
    const json mark = json::parse(text ? text : "", nullptr, false);
    g_free(text);
    // `done` is set only for a JSON object, so an unparseable string keeps the polling going.
    if (mark.is_object()) {
      std::printf(
          "first view: %.0f ms, scripts ready %.0f ms, first frame %.0f ms, row in the document %.0f ms, "
          "its frame painted %.0f ms\n",
          mark.value("view", 0.0), mark.value("scripts", 0.0), mark.value("firstFrame", 0.0), mark.value("row", 0.0),
          mark.value("painted", 0.0));
      // Only calls sent before the row appeared are listed. The size is the answer text's length
      // over 1024, so 5120 characters print as 5.0 KiB.
      for (const json& call : mark.value("calls", json::array()))
        std::printf("  call %-22s sent %5.0f  answered %5.0f  %.1f KiB\n", call.value("cmd", "?").c_str(),
                    call.value("sent", 0.0), call.value("answered", 0.0), call.value("bytes", 0.0) / 1024);
      // Performance marks are listed too, including those set after the view, since the mark is
      // written two seconds later.
      for (const json& m : mark.value("marks", json::array()))
        std::printf("  mark %-30s at %5.0f\n", m.value("name", "?").c_str(), m.value("at", 0.0));
      std::fflush(stdout);
      probe->done = true;
    }
  }
  // Reached for every non-null value, whether or not it was a string.
  g_object_unref(value);
}

gboolean ask(gpointer data) {
  auto* probe = static_cast<Probe*>(data);
  // Removing the source stops the 50 ms timer once the figures are printed.
  if (probe->done) return G_SOURCE_REMOVE;
  AppWindow* main = probe->windows.find("main");
  // The main window may not exist yet, or an earlier question may still be unanswered; either way,
  // wait for the next tick.
  if (!main || probe->asking) return G_SOURCE_CONTINUE;
  probe->asking = true;
  webkit_web_view_evaluate_javascript(main->view(), kQuestion, -1, nullptr, nullptr, nullptr, on_answer, probe);
  return G_SOURCE_CONTINUE;
}

}  // namespace

void watch_first_view(GtkWindowManager& windows) {
  AppWindow* main = windows.find("main");
  // Without a main window, no script is installed and no timer is started.
  if (!main) return;
  WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(main->view());
  // Injected at document start in the top frame, so the ipc listeners and the frame watch are in
  // place before the page's own scripts run. That is why this must be added before the main page's
  // document exists.
  WebKitUserScript* script = webkit_user_script_new(kWatch, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  // The content manager holds the script from here on, so this reference can be dropped.
  webkit_user_script_unref(script);
  // Lives as long as the process; the figure is taken in the page, so the
  // interval only decides how soon it is printed.
  g_timeout_add(50, ask, new Probe{windows});
}

}  // namespace vantrel::gui
