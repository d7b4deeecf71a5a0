// The native editor-open probe: the host opens the window, then asks the
// new page (as soon as it answers) to watch for the note's three moments,
// the same ones bench/editor_open.mjs takes in browser mode.
#include "editor_open_probe.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vantrel::gui {
namespace {

// Installed once in the editor page, as early as the host can reach it. The
// moments are the first frames after: the note's first paragraph is shown
// and fills the scroll area of the editor or of the window's read-only
// preview (or the whole note is in); the same in the editor itself; the last
// paragraph and both pictures are in; the whole note is in and editable.
// `late` says the first screen was already there when the watch began;
// `mounted` is when the editor was first seen in the page (seen at a frame,
// so up to one frame late).
constexpr const char* kWatch = R"JS(
(() => {
  if (!location.pathname.startsWith('/editor')) return null;
  if (!window.__editorOpen) {
    const times = {};
    const calls = [];
    const state = (window.__editorOpen = { times, calls, late: false, installed: performance.now() });
    // Host calls as the page's side of the bridge sends and answers them.
    const byId = new Map();
    window.addEventListener('vantrel:ipc-call', (e) => {
      const { id, message } = e.detail || {};
      const call = { cmd: message && message.cmd, sent: performance.now(), answered: 0 };
      calls.push(call);
      byId.set(id, call);
    });
    window.addEventListener('vantrel:ipc-answer', (e) => {
      const call = byId.get((e.detail || {}).id);
      if (call) call.answered = performance.now();
    });
    const check = () => {
      const ed = document.querySelector('[data-testid="note-editor"]');
      const preview = document.querySelector('[data-testid="note-preview"]');
      const fills = (el) => !!el && (el.firstElementChild?.textContent ?? '').startsWith('Paragraph 1:') && el.offsetHeight >= el.parentElement.clientHeight + 200;
      const whole = !!ed && ed.querySelectorAll('img').length >= 2 && (ed.lastElementChild?.textContent ?? '').includes('very last line');
      const editor = fills(ed) || (whole && (ed.firstElementChild?.textContent ?? '').startsWith('Paragraph 1:'));
      const first = editor || fills(preview);
      const editable = whole && ed.isContentEditable && !ed.hasAttribute('aria-busy');
      if (ed && times.mounted === undefined) times.mounted = performance.now();
      if (times.first === undefined && first && state.checks === undefined) state.late = true;
      state.checks = true;
      const now = { first, editor, whole, editable };
      const due = Object.keys(now).filter((k) => now[k] && times[k] === undefined);
      if (due.length) requestAnimationFrame(() => due.forEach((k) => (times[k] = times[k] ?? performance.now())));
      if (times.editable === undefined) requestAnimationFrame(check);
    };
    check();
  }
  const s = window.__editorOpen;
  if (s.times.editable === undefined) return null;
  const nav = performance.getEntriesByType('navigation')[0];
  return JSON.stringify({ origin: performance.timeOrigin, late: s.late, installed: s.installed, calls: s.calls,
    scripts: nav ? nav.domContentLoadedEventEnd : 0, ...s.times });
})()
)JS";

constexpr const char* kMainReady = "document.documentElement.dataset.vantrelReady === 'true'";

struct Probe {
  GtkWindowManager& windows;
  const CommandRouter& router;
  std::string item;
  enum { WaitingForMain, Settling, Opening, Watching, Done } step = WaitingForMain;
  bool asking = false;
  gint64 main_ready_us = 0;
  gint64 settle_us = 1000 * 1000;
  gint64 requested_us = 0;  // wall clock, the page's time origin is on it too
  gint64 answered_us = 0;
};

std::string answer_text(GObject* source, GAsyncResult* result) {
  JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
  std::string text;
  if (value && jsc_value_is_string(value)) {
    char* raw = jsc_value_to_string(value);
    text = raw ? raw : "";
    g_free(raw);
  } else if (value && jsc_value_is_boolean(value) && jsc_value_to_boolean(value)) {
    text = "true";
  }
  if (value) g_object_unref(value);
  return text;
}

void on_main_answer(GObject* source, GAsyncResult* result, gpointer data) {
  auto* probe = static_cast<Probe*>(data);
  probe->asking = false;
  if (answer_text(source, result) == "true" && probe->step == Probe::WaitingForMain) {
    probe->step = Probe::Settling;
    probe->main_ready_us = g_get_monotonic_time();
  }
}

void on_editor_answer(GObject* source, GAsyncResult* result, gpointer data) {
  auto* probe = static_cast<Probe*>(data);
  probe->asking = false;
  const json times = json::parse(answer_text(source, result), nullptr, false);
  if (!times.is_object() || probe->step == Probe::Done) return;
  probe->step = Probe::Done;
  const double created = times.value("origin", 0.0) - probe->requested_us / 1000.0;
  const double first = times.value("first", 0.0), whole = times.value("whole", 0.0);
  const double editable = times.value("editable", 0.0), editor = times.value("editor", 0.0);
  // A window made ready before the request (a spare) started its page
  // before it: its page times are then negative from the request.
  std::printf(
      "editor open: window created %.0f ms (request to navigation start, command answered after %.0f ms); "
      "page: scripts ready %.0f ms, editor in the page %.0f ms, first screen %.0f ms, whole note %.0f ms, editable "
      "%.0f ms; from the request: first screen %.0f ms, editor's first screen %.0f ms, editable %.0f ms%s\n",
      created, (probe->answered_us - probe->requested_us) / 1000.0, times.value("scripts", 0.0),
      times.value("mounted", 0.0), first, whole, editable, created + first, created + editor, created + editable,
      times.value("late", false) ? " (watch began after the first screen: too late to time it)" : "");
  // The host calls the page made before its first screen (those after the watch began).
  std::printf("  watch began %.0f ms\n", times.value("installed", 0.0));
  for (const json& call : times.value("calls", json::array()))
    if (call.value("sent", 0.0) < first)
      std::printf("  call %-20s sent %5.0f  answered %5.0f\n", call.value("cmd", "?").c_str(), call.value("sent", 0.0),
                  call.value("answered", 0.0));
  std::fflush(stdout);
}

gboolean tick(gpointer data) {
  auto* probe = static_cast<Probe*>(data);
  if (probe->step == Probe::Done) return G_SOURCE_REMOVE;
  if (probe->asking) return G_SOURCE_CONTINUE;
  switch (probe->step) {
    case Probe::WaitingForMain:
      if (AppWindow* main = probe->windows.find("main")) {
        probe->asking = true;
        webkit_web_view_evaluate_javascript(main->view(), kMainReady, -1, nullptr, nullptr, nullptr, on_main_answer,
                                            probe);
      }
      break;
    case Probe::Settling:
      if (g_get_monotonic_time() - probe->main_ready_us < probe->settle_us) break;
      probe->step = Probe::Opening;
      probe->requested_us = g_get_real_time();
      probe->router.dispatch("open_note_window", json{{"itemId", probe->item}, {"itemTitle", "Big note"}},
                             CallContext{"main", Transport::Native}, [probe](CallResult result) {
                               probe->answered_us = g_get_real_time();
                               if (!result.ok) {
                                 std::printf("editor open: %s\n", result.error.c_str());
                                 std::fflush(stdout);
                                 probe->step = Probe::Done;
                               } else {
                                 probe->step = Probe::Watching;
                               }
                             });
      break;
    case Probe::Watching:
      for (const std::string& label : probe->windows.labels()) {
        if (label == "main") continue;
        AppWindow* editor = probe->windows.find(label);
        probe->asking = true;
        webkit_web_view_evaluate_javascript(editor->view(), kWatch, -1, nullptr, nullptr, nullptr, on_editor_answer,
                                            probe);
        break;
      }
      break;
    default:
      break;
  }
  return G_SOURCE_CONTINUE;
}

}  // namespace

void watch_editor_open(GtkWindowManager& windows, const CommandRouter& router, const std::string& item_id) {
  // Lives as long as the process. The moments are taken in the page; the
  // interval only decides how early the watch can begin (the page needs
  // hundreds of ms before its first screen).
  auto* probe = new Probe{windows, router, item_id};
  // VANTREL_EDITOR_OPEN_SETTLE: ms to wait after the main page is ready.
  if (const char* settle = std::getenv("VANTREL_EDITOR_OPEN_SETTLE"))
    probe->settle_us = std::max(0L, std::strtol(settle, nullptr, 10)) * 1000;
  g_timeout_add(5, tick, probe);
}

}  // namespace vantrel::gui
