// libFuzzer target: one call's text, as either transport receives it, read
// and dispatched through the whole command table (every command and service,
// the real SQL service and value store) inside a throw-away folder.
//
// The outside world is kept out: HOME, the configuration and Documents
// folders and the working folder are a sandbox; absolute paths in the
// arguments are moved into it, ".." is refused, and no helper program can be
// found on an empty PATH; the updater's commands (network) and
// process.restart are skipped. Queries that reach outside the sandbox (ATTACH,
// VACUUM INTO) or can run without end by design (recursive queries) are
// skipped, and SQLite's memory is capped so a query building a huge text
// fails instead of taking the machine: the app's own code can write such
// queries, and a page can do no more with them than the app itself.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "lib/app/command_table.h"
#include "lib/core/call_text.h"

namespace fs = std::filesystem;
using vantrel::json;

namespace {

struct InstantWindows : vantrel::WindowManager {
  void open_editor(const vantrel::EditorWindowRequest&, std::function<void(std::optional<std::string>)> done) override {
    done(std::nullopt);
  }
  void minimize(const std::string&) override {}
  void maximize(const std::string&) override {}
  void unmaximize(const std::string&) override {}
  void close(const std::string&) override {}
  bool is_maximized(const std::string&) override { return false; }
  void start_dragging(const std::string&) override {}
};

struct InstantDialogs : vantrel::Dialogs {
  void pick(Kind, std::function<void(vantrel::PickResult)> done) override { done(vantrel::PickResult{}); }
  void message(const std::string&, std::function<void()> done) override { done(); }
  void confirm(const std::string&, std::function<void(bool)> done) override { done(false); }
};

fs::path sandbox() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("vantrel-fuzz-router-" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d / "Documents");
    ::setenv("HOME", d.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (d / ".config").c_str(), 1);
    ::setenv("XDG_DOCUMENTS_DIR", (d / "Documents").c_str(), 1);
    ::setenv("PATH", "", 1);
    sqlite3_hard_heap_limit64(256 << 20);
    fs::current_path(d);
    return d;
  }();
  return dir;
}

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Moves every text into the sandbox; false when the call must be skipped.
bool confine(json& value, const std::string& root) {
  if (value.is_string()) {
    std::string text = value.get<std::string>();
    std::string low = lower(text);
    for (const char* outside : {"..", "attach", "vacuum", "recursive", "load_extension"})
      if (low.find(outside) != std::string::npos) return false;
    if (low.rfind("sqlite:", 0) == 0 && text.size() > 7 && text[7] == '/')
      value = "sqlite:" + root + text.substr(7);
    else if (!text.empty() && text[0] == '/')
      value = root + text;
    return true;
  }
  if (value.is_structured())
    for (auto& item : value)
      if (!confine(item, root)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string root = sandbox().string();
  static InstantWindows windows;
  static InstantDialogs dialogs;
  static vantrel::HostCommands host(windows, dialogs, vantrel::platform::make_default_value_store());

  vantrel::ParsedCall call = vantrel::parse_call(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!call.error.empty()) return 0;
  // One would replace this process, the others reach the update server.
  if (call.cmd == "process.restart" || call.cmd.rfind("updater.", 0) == 0) return 0;
  if (!confine(call.args, root)) return 0;
  for (const std::string& label : {call.label, std::string("main")}) {
    bool answered = false;
    host.router().dispatch(call.cmd, call.args, vantrel::CallContext{label, vantrel::Transport::Browser},
                           [&](vantrel::CallResult result) {
                             answered = true;
                             // What a transport does with every answer.
                             (void)vantrel::answer_text(result);
                           });
    if (!answered) __builtin_trap();  // every command here answers at once
  }
  return 0;
}
