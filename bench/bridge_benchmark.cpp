/*
 * Runs one script twice in the main window's page and prints microseconds per call for
 * get_app_version and for a one-row sql.select. The first pass runs in the page's default world
 * and the second in kBridgeWorld. `start` passes the call count and database URL as script
 * arguments. `on_done` prints the figures, then either flips `private_world` and calls `start`
 * again, or, after the second pass, deletes the database file, closes every window and frees the
 * heap-held `Run`.
 */
#include "bridge_benchmark.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "lib/gui/bridge_scripts.h"

namespace vantrel::gui {
namespace {

// `ipc` is what the page's host module calls (the page-side stand-in and the
// relay in the private world); in the private world it is the handler itself,
// which shows what the relay costs.
const char* kBenchmarkBody = R"JS(
const ipc = window.webkit.messageHandlers.ipc;
const call = async (cmd, args) => {
  const sent = await ipc.postMessage({ cmd, args });
  const answer = typeof sent === 'string' ? JSON.parse(sent) : sent;
  if (answer && typeof answer.error === 'string') throw new Error(cmd + ': ' + answer.error);
  return answer.ok;
};
const time = async (cmd, args) => {
  await call(cmd, args);
  const start = performance.now();
  for (let i = 0; i < calls; i++) await call(cmd, args);
  return ((performance.now() - start) * 1000) / calls;
};
await call('sql.load', { db });
const version = await time('get_app_version', {});
const select = await time('sql.select', { db, query: 'SELECT 1 AS x', values: [] });
return JSON.stringify({ version, select });
)JS";

// State carried through both asynchronous passes; `on_done` deletes it only after the second one.
struct Run {
  GtkWindowManager* windows;
  AppWindow* window;
  long calls;
  std::string db;
  // False for the first pass (default world), true for the second (kBridgeWorld).
  bool private_world;
};

// Declared ahead because `on_done` restarts the run through it.
void start(Run* run);

void finish_all(GtkWindowManager& windows) {
  for (const std::string& label : windows.labels()) windows.close(label);
}

void on_done(GObject* source, GAsyncResult* result, gpointer data) {
  Run* run = static_cast<Run*>(data);
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
  const char* where = run->private_world ? "handler only" : "page bridge";
  // A null value means the call failed, or the script threw, for example when `call` rejects on an
  // answer carrying `error`.
  if (!value) {
    std::printf("bench (%s) failed: %s\n", where, error ? error->message : "unknown");
    if (error) g_error_free(error);
  } else {
    char* text = jsc_value_to_string(value);
    // Non-throwing parse: text that is not a JSON object prints no figures, but the run still goes
    // on to its next step.
    const json figures = json::parse(text ? text : "", nullptr, false);
    g_free(text);
    g_object_unref(value);
    if (figures.is_object()) {
      std::printf("bench (%s) get_app_version: %.1f us/call over %ld calls\n", where, figures.value("version", 0.0),
                  run->calls);
      std::printf("bench (%s) sql.select SELECT 1 AS x: %.1f us/call over %ld calls\n", where,
                  figures.value("select", 0.0), run->calls);
    }
  }
  std::fflush(stdout);
  // After the first pass, rerun on the same database; returning here keeps `run` alive for the
  // second callback.
  if (!run->private_world) {
    run->private_world = true;
    start(run);
    return;
  }
  // The file is removed only now, because the second pass loads the same database again.
  std::remove(run->db.c_str());
  finish_all(*run->windows);
  delete run;
}

void start(Run* run) {
  GVariantDict arguments;
  g_variant_dict_init(&arguments, nullptr);
  g_variant_dict_insert(&arguments, "calls", "x", static_cast<gint64>(run->calls));
  // With pid 4242 and /tmp as the temp dir, the script receives
  // "sqlite:/tmp/vantrel-bench-4242.db" and hands it to sql.load.
  g_variant_dict_insert(&arguments, "db", "s", ("sqlite:" + run->db).c_str());
  webkit_web_view_call_async_javascript_function(
      run->window->view(), kBenchmarkBody, -1, g_variant_dict_end(&arguments),
      run->private_world ? kBridgeWorld : nullptr, nullptr, nullptr, on_done, run);
}

}  // namespace

void run_bridge_benchmark(GtkWindowManager& windows, AppWindow& window, long calls) {
  // The pid in the name keeps runs in separate processes from sharing a database file.
  const std::string db = std::string(g_get_tmp_dir()) + "/vantrel-bench-" + std::to_string(getpid()) + ".db";
  start(new Run{&windows, &window, calls, db, false});
}

}  // namespace vantrel::gui
