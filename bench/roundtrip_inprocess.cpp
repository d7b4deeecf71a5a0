// The command round trip without any transport: the same calls the pages
// make (get_app_version and a one-row SELECT through the SQL service), made
// straight on the router, beside the bare SQLite statement. This is the floor
// the native bridge and browser mode are measured against.
//
//   build-dir/bench/roundtrip_inprocess [calls]
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "lib/app/command_table.h"
#include "lib/server/browser_windows.h"

namespace {

using Clock = std::chrono::steady_clock;

// Sorts in place. p50 is the element at size/2 and p99 the one at size*99/100; with 10000 calls
// these are indices 5000 and 9900.
void report(const char* name, std::vector<double>& micros) {
  std::sort(micros.begin(), micros.end());
  double sum = 0;
  for (double m : micros) sum += m;
  std::printf("%-34s %6zu calls  mean %8.2f us  p50 %8.2f us  p99 %8.2f us\n", name, micros.size(), sum / micros.size(),
              micros[micros.size() / 2], micros[micros.size() * 99 / 100]);
}

// Each call is timed on its own with the steady clock, in microseconds. The lambda receives the
// call index.
template <typename F>
std::vector<double> time_calls(int calls, F&& call) {
  std::vector<double> micros;
  micros.reserve(calls);
  for (int i = 0; i < calls; ++i) {
    auto start = Clock::now();
    call(i);
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  return micros;
}

// A value store whose `open` and `create` give no key, so `HostCommands` can be built without
// touching any key storage.
struct NoStore : vantrel::platform::ValueStore {
  std::unique_ptr<vantrel::platform::ValueKey> open(std::string*) override { return nullptr; }
  std::unique_ptr<vantrel::platform::ValueKey> create(std::string*) override { return nullptr; }
};

}  // namespace

int main(int argc, char** argv) {
  using namespace vantrel;
  // Defaults to 10000. `atoi` turns a non-numeric argument into 0.
  int calls = argc > 1 ? std::atoi(argv[1]) : 10000;
  // A per-process temp folder, removed with its database at the end.
  auto dir = std::filesystem::temp_directory_path() / ("vantrel-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string path = (dir / "vantrel.db").string();
  std::string db = "sqlite:" + path;

  BrowserWindowManager windows;
  BrowserDialogs dialogs;
  HostCommands host(windows, dialogs, std::make_unique<NoStore>());
  const CommandRouter& router = host.router();
  CallContext ctx{"main", Transport::InProcess};
  // `out` is read right after `dispatch` returns, so this relies on the router calling the
  // callback before returning. Any failed call exits with status 1.
  auto call = [&](const std::string& name, const json& args) {
    CallResult out;
    router.dispatch(name, args, ctx, [&](CallResult r) { out = std::move(r); });
    if (!out.ok) {
      std::fprintf(stderr, "%s failed: %s\n", name.c_str(), out.error.c_str());
      std::exit(1);
    }
    return out;
  };

  // Load, create the table and insert exactly one row, so each timed select returns that single
  // row.
  call("sql.load", {{"db", db}});
  call("sql.execute",
       {{"db", db}, {"query", "CREATE TABLE items (id TEXT PRIMARY KEY, title TEXT, status TEXT, updated_at TEXT)"}});
  call("sql.execute", {{"db", db},
                       {"query", "INSERT INTO items VALUES (?, ?, ?, ?)"},
                       {"values", {"item-1", "First leaf", "todo", "2026-01-01T00:00:00.000Z"}}});
  const json select_args = {{"db", db}, {"query", "SELECT * FROM items WHERE id = ?"}, {"values", {"item-1"}}};

  std::printf("In-process round trip (%d sequential calls each)\n", calls);
  auto version = time_calls(calls, [&](int) { call("get_app_version", json::object()); });
  report("router get_app_version", version);
  auto select = time_calls(calls, [&](int) { call("sql.select", select_args); });
  report("router sql.select (one row)", select);
  // The text form the transports carry, parsed and written back, on top.
  auto select_text = time_calls(calls, [&](int) {
    // Adds the text form to the timing: the request is built as a JSON string and parsed back, and
    // the result is turned into answer text. The `volatile` read keeps that work from being
    // dropped.
    json request = json::parse(R"({"cmd":"sql.select","args":)" + select_args.dump() + R"(,"label":"main"})");
    std::string answer = answer_text(call(request["cmd"].get<std::string>(), request["args"]));
    volatile std::size_t n = answer.size();
    (void)n;
  });
  report("router sql.select + JSON text", select_text);

  // A bare connection to the same file. It prepares, steps and finalizes on each call, and
  // `sqlite3_column_text` forces each column into text as a JSON answer would.
  sqlite3* raw = nullptr;
  sqlite3_open(path.c_str(), &raw);
  auto bare = time_calls(calls, [&](int) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(raw, "SELECT * FROM items WHERE id = ?", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, "item-1", -1, SQLITE_STATIC);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(stmt); ++c) sqlite3_column_text(stmt, c);
    }
    sqlite3_finalize(stmt);
  });
  report("bare sqlite3 SELECT (one row)", bare);
  sqlite3_close(raw);

  // Closes through the router before the folder holding the database is deleted.
  call("sql.close", json::object());
  std::filesystem::remove_all(dir);
  return 0;
}
