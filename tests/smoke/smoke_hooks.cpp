// The smoke-test probes: readiness lines, scripted opens, the bridge benchmark.
#include "smoke_hooks.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "bridge_benchmark.h"
#include "editor_open_probe.h"
#include "first_view_probe.h"
#include "start_hooks.h"

namespace vantrel::gui {
namespace {

// Holds the shared state of the readiness polling. ready holds labels whose page has answered
// once. asking holds labels with an evaluation in flight, so each window has at most one pending
// question. main_seen makes the main-ready actions run only once.
struct ReadinessProbe {
  GtkWindowManager& windows;
  const CommandRouter& router;
  bool print_ready = false;
  std::string open_item;
  long bench_calls = 0;
  std::set<std::string> ready;
  std::set<std::string> asking;
  bool main_seen = false;
};

constexpr const char* kReadyQuestion =
    "document.documentElement.dataset.vantrelReady === 'true' && window.__VANTREL__ ? "
    "String(window.__VANTREL__.label) : null";

// Owned by the pending evaluation. on_answer takes it back into a unique_ptr, which frees it.
struct Question {
  ReadinessProbe* probe;
  std::string label;
};

void on_main_ready(ReadinessProbe& probe) {
  // A comma-separated list opens each in turn (the same id twice must focus
  // the one window).
  gchar** items = g_strsplit(probe.open_item.c_str(), ",", -1);
  // Empty pieces, as in "a,,b", are skipped. An empty open_item splits into no items at all.
  for (gchar** it = items; *it; ++it) {
    if (!**it) continue;
    const std::string item = *it;
    // Dispatched as if the main window had called it over the native transport. Each reply prints
    // one line per id, ending in "ok" or in the error text.
    probe.router.dispatch("open_note_window", json{{"itemId", item}, {"itemTitle", "Smoke Leaf"}},
                          CallContext{"main", Transport::Native}, [item](CallResult result) {
                            if (result.ok)
                              std::printf("open_note_window %s: ok\n", item.c_str());
                            else
                              std::printf("open_note_window %s: %s\n", item.c_str(), result.error.c_str());
                            std::fflush(stdout);
                          });
  }
  g_strfreev(items);
  // The benchmark runs only if a window labelled main can still be found.
  if (probe.bench_calls > 0) {
    if (AppWindow* main = probe.windows.find("main")) run_bridge_benchmark(probe.windows, *main, probe.bench_calls);
  }
}

void on_answer(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Question> question(static_cast<Question*>(data));
  ReadinessProbe& probe = *question->probe;
  // Cleared before the answer is read, so a not-ready answer lets the next poll ask that window
  // again.
  probe.asking.erase(question->label);
  JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
  // The page answers with the label it was given, or null while not ready.
  std::string page_label;
  if (value && jsc_value_is_string(value)) {
    char* text = jsc_value_to_string(value);
    page_label = text ? text : "";
    g_free(text);
  }
  if (value) g_object_unref(value);
  // A null, non-string or empty answer, or a label already marked ready, ends here. So each label
  // prints and triggers at most once.
  if (page_label.empty() || !probe.ready.insert(question->label).second) return;
  if (probe.print_ready) {
    std::printf("page ready: %s\n", page_label.c_str());
    std::fflush(stdout);
  }
  if (question->label == "main" && !probe.main_seen) {
    probe.main_seen = true;
    on_main_ready(probe);
  }
}

// Every 100 ms this asks each window that is neither ready nor already being asked. It returns
// G_SOURCE_CONTINUE, so windows opened later are picked up too.
gboolean poll(gpointer data) {
  auto* probe = static_cast<ReadinessProbe*>(data);
  for (const std::string& label : probe->windows.labels()) {
    if (probe->ready.count(label) || probe->asking.count(label)) continue;
    AppWindow* window = probe->windows.find(label);
    probe->asking.insert(label);
    webkit_web_view_evaluate_javascript(window->view(), kReadyQuestion, -1, nullptr, nullptr, nullptr, on_answer,
                                        new Question{probe, label});
  }
  return G_SOURCE_CONTINUE;
}

}  // namespace

void install_smoke_hooks(GtkWindowManager& windows, const CommandRouter& router) {
  const char* smoke = std::getenv("VANTREL_SMOKE");
  const char* open_item = std::getenv("VANTREL_SMOKE_OPEN");
  const char* bench = std::getenv("VANTREL_BENCH");
  const char* first_view = std::getenv("VANTREL_FIRST_VIEW");
  const char* editor_open = std::getenv("VANTREL_EDITOR_OPEN");
  // Before anything else: the page's document must not exist yet.
  if (first_view && std::string(first_view) == "1") watch_first_view(windows);
  if (editor_open && *editor_open) watch_editor_open(windows, router, editor_open);
  const bool print_ready = smoke && std::string(smoke) == "1";
  const long bench_calls = bench ? std::strtol(bench, nullptr, 10) : 0;
  // Nothing is installed without smoke printing, items to open or a positive call count. A
  // non-numeric VANTREL_BENCH parses as 0.
  if (!print_ready && !(open_item && *open_item) && bench_calls <= 0) return;
  // Lives as long as the process: the hooks run until the loop ends.
  auto* probe =
      new ReadinessProbe{windows, router, print_ready, open_item ? open_item : "", bench_calls, {}, {}, false};
  g_timeout_add(100, poll, probe);
}

}  // namespace vantrel::gui

namespace vantrel {

// Points the app's on_started callback at install_smoke_hooks.
void install_start_hooks(NativeAppOptions& options) { options.on_started = gui::install_smoke_hooks; }

}  // namespace vantrel
