// The start-up read done in-process with SQLite, as the yardstick for the same
// read through the host's SQL service: the statements getAllClients,
// getAllTags and getTemplates send, every column copied out as text. (The
// store's grouping and sorting in the page are not repeated here, so the
// yardstick is, if anything, a little too fast.)
//
// Build and run:
//   g++ -O2 -std=c++17 bench/store_read_inprocess.cpp -lsqlite3 -o /tmp/store_read_inprocess
//   /tmp/store_read_inprocess <storage-folder>/vantrel.db [runs]
#include <sqlite3.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// CPU time of this process: unlike wall time it does not grow when other
// programs share the cores.
double cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

const char* const kStatements[] = {
    "SELECT id, name FROM clients",
    // The leaf records without their bodies and threads, with the summary of
    // their comments, as the store reads them (store/rows.ts LEAF_COLUMNS).
    "SELECT id, client_id, title, created_at, updated_at, status, type_id, follow_up_date, follow_up_contact, "
    "priority, "
    "(SELECT count(*) FROM comments WHERE item_id = items.id) AS comment_count, "
    "(SELECT id FROM comments WHERE item_id = items.id ORDER BY timestamp DESC, rowid DESC LIMIT 1) AS "
    "last_comment_id, "
    "(SELECT text FROM comments WHERE item_id = items.id ORDER BY timestamp DESC, rowid DESC LIMIT 1) AS "
    "last_comment_text, "
    "(SELECT timestamp FROM comments WHERE item_id = items.id ORDER BY timestamp DESC, rowid DESC LIMIT 1) AS "
    "last_comment_at "
    "FROM items",
    "SELECT it.item_id, t.id, t.name FROM item_tags it INNER JOIN tags t ON t.id = it.tag_id",
    "SELECT id, name FROM tags ORDER BY name",
    "SELECT id, name, content FROM templates ORDER BY name ASC",
};

struct Totals {
  size_t rows = 0;
  size_t bytes = 0;
  std::vector<double> statement_ms;
};

void read_all(sqlite3* db, Totals& totals) {
  for (const char* sql : kStatements) {
    const auto start = std::chrono::steady_clock::now();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
      std::exit(1);
    }
    std::vector<std::vector<std::string>> rows;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      std::vector<std::string> row;
      row.reserve(columns);
      for (int c = 0; c < columns; ++c) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
        const int size = sqlite3_column_bytes(stmt, c);
        row.emplace_back(text ? std::string(text, size) : std::string());
        totals.bytes += size;
      }
      rows.push_back(std::move(row));
    }
    totals.rows += rows.size();
    sqlite3_finalize(stmt);
    totals.statement_ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <vantrel.db> [runs]\n", argv[0]);
    return 2;
  }
  const int runs = argc > 2 ? std::atoi(argv[2]) : 7;
  std::vector<double> times;
  std::vector<double> cpu_times;
  Totals totals;
  for (int r = 0; r < runs; ++r) {
    // A fresh connection per run, as the host's service would have on a cold
    // start; the file itself stays in the page cache after the first run.
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "cannot open %s\n", argv[1]);
      return 1;
    }
    totals = {};
    const auto start = std::chrono::steady_clock::now();
    const double cpu_start = cpu_ms();
    read_all(db, totals);
    cpu_times.push_back(cpu_ms() - cpu_start);
    const auto end = std::chrono::steady_clock::now();
    times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    sqlite3_close(db);
  }
  std::sort(times.begin(), times.end());
  std::sort(cpu_times.begin(), cpu_times.end());
  std::printf(
      "in-process SQLite: %zu rows, %.1f MiB of text; median %.1f ms, best %.1f ms over %d runs; "
      "CPU median %.1f ms\n",
      totals.rows, totals.bytes / 1048576.0, times[times.size() / 2], times.front(), runs,
      cpu_times[cpu_times.size() / 2]);
  std::printf("last run by statement:\n");
  for (size_t i = 0; i < totals.statement_ms.size(); ++i)
    std::printf("  %7.1f ms  %s\n", totals.statement_ms[i], kStatements[i]);
  return 0;
}
