// Where the time of a large sql.select goes, in-process: SQLite stepping
// alone, the rows built as json values and then written as text (the old
// answer path), and the rows written directly as text (what sql.select
// answers now). Run on the benchmark database (bench/data/generate.mjs).
//
// Build and run (after building the host in build-perf):
//   g++ -O2 -std=c++20 -Isrc -Itests bench/select_inprocess.cpp build-perf/libvantrel_core.a \
//       -lsqlite3 -o /tmp/select_inprocess
//   /tmp/select_inprocess <storage-folder>/vantrel.db [runs]
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "lib/core/sql_service.h"
#include "sql_tree_rows.h"

using vantrel::CallResult;
using vantrel::json;

namespace {

// The six statements each method below runs in turn, so all figures cover the same rows.
const char* const kStatements[] = {
    "SELECT id, name FROM clients",
    "SELECT * FROM items",
    "SELECT it.item_id, t.id, t.name FROM item_tags it INNER JOIN tags t ON t.id = it.tag_id",
    "SELECT * FROM comments",
    "SELECT id, name FROM tags ORDER BY name",
    "SELECT id, name, content FROM templates ORDER BY name ASC",
};

// Sorts the run times and takes the element at runs/2; with 5 runs, that is the third fastest.
double median_ms(int runs, const std::function<void()>& body) {
  std::vector<double> ms;
  for (int r = 0; r < runs; ++r) {
    auto start = std::chrono::steady_clock::now();
    body();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <vantrel.db> [runs]\n", argv[0]);
    return 2;
  }
  // Defaults to 5 runs; each method runs all six statements once per run.
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  const std::string db = std::string("sqlite:") + argv[1];
  vantrel::SqlService sql;
  // Exits with status 1 if the service cannot load the database.
  if (!sql.load(db).ok) return 1;

  sqlite3* handle = nullptr;
  // A separate read-only connection, so the bare stepping baseline leaves the service's own
  // connection alone.
  sqlite3_open_v2(argv[1], &handle, SQLITE_OPEN_READONLY, nullptr);
  // Sums over every run, which is why the report below divides it by `runs`.
  std::size_t bytes = 0;
  double step = median_ms(runs, [&] {
    for (const char* q : kStatements) {
      sqlite3_stmt* stmt = nullptr;
      sqlite3_prepare_v2(handle, q, -1, &stmt, nullptr);
      while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int c = 0, n = sqlite3_column_count(stmt); c < n; ++c) {
          sqlite3_column_text(stmt, c);
          bytes += sqlite3_column_bytes(stmt, c);
        }
      sqlite3_finalize(stmt);
    }
  });
  sqlite3_close(handle);

  // `build` and `dump` are means (each run's time over `runs`, summed), while `step` and `text`
  // are medians.
  double build = 0, dump = 0;
  std::size_t tree_size = 0;
  for (int r = 0; r < runs; ++r) {
    std::vector<CallResult> results;
    auto start = std::chrono::steady_clock::now();
    // All six statements are built first and then written in a second loop, so building and
    // writing are timed apart.
    for (const char* q : kStatements) results.push_back(vantrel::oracle::tree_rows(db, q));
    auto built = std::chrono::steady_clock::now();
    tree_size = 0;
    for (const CallResult& result : results)
      tree_size += json{{"ok", result.value}}.dump(-1, ' ', false, json::error_handler_t::replace).size();
    auto written = std::chrono::steady_clock::now();
    build += std::chrono::duration<double, std::milli>(built - start).count() / runs;
    dump += std::chrono::duration<double, std::milli>(written - built).count() / runs;
  }

  std::size_t text_size = 0;
  double text = median_ms(runs, [&] {
    text_size = 0;
    // Runs with no bound values. `value_text` is the answer text produced directly; its size is
    // summed for the MiB figure.
    for (const char* q : kStatements) text_size += sql.select_text(db, q, nullptr).value_text->size();
  });

  // `std::size` gives the statement count, 6. The byte sum is divided by `runs` for one run's
  // column bytes.
  std::printf("statements: %zu, column bytes %.1f MiB\n", std::size(kStatements), bytes / runs / 1048576.0);
  std::printf("sqlite step + column_text only:  %8.1f ms\n", step);
  std::printf("old: build json rows (mean)      %8.1f ms   (own connection per statement)\n", build);
  std::printf("old: dump {\"ok\":rows} (mean)     %8.1f ms   (%.1f MiB)\n", dump, tree_size / 1048576.0);
  std::printf("new: rows straight to text       %8.1f ms   (%.1f MiB)\n", text, text_size / 1048576.0);
  return 0;
}
