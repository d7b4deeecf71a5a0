// The one table every call from a page goes through, whichever transport
// carried it (the web view's message bridge or the loopback HTTP server).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vantrel {

// Ordered so that objects keep the key order we build them in (load_config's
// record, SELECT rows keyed in column order).
using json = nlohmann::ordered_json;

enum class Transport { Native, Browser, InProcess };

// Pushes an event to the calling page. Call it on the event loop thread.
using EmitEvent = std::function<void(const std::string& event, const json& payload)>;

struct CallContext {
  CallContext() = default;
  CallContext(std::string label, Transport transport = Transport::InProcess, EmitEvent emit = {})
      : label(std::move(label)), transport(transport), emit(std::move(emit)) {}

  std::string label;  // label of the calling window ("main", "editor-item_42")
  Transport transport = Transport::InProcess;
  // Empty when the transport has no way back to the page.
  EmitEvent emit;
};

// Outcome of one call: a JSON value or one error text.
struct CallResult {
  bool ok = true;
  json value;
  std::string error;
  // A successful value already written as JSON text (large query results):
  // it goes to the page as is, never built as a tree, and copying the
  // result copies only the pointer. When set, `value` is null.
  std::shared_ptr<const std::string> value_text;

  static CallResult success(json v = nullptr) { return {true, std::move(v), {}, nullptr}; }
  static CallResult failure(std::string e) { return {false, nullptr, std::move(e), nullptr}; }
  // `text` must be one valid JSON value in UTF-8.
  static CallResult success_text(std::string text) {
    return {true, nullptr, {}, std::make_shared<const std::string>(std::move(text))};
  }

  // The value as a tree, parsing the text form when there is one (for
  // in-process callers; the transports send the text instead).
  json parsed_value() const { return value_text ? json::parse(*value_text) : value; }
};

// The answer a transport sends for `result`: {"ok":<value>} or {"error":<text>}.
std::string answer_text(const CallResult& result);

// Completes a call exactly once. Must be invoked on the event loop thread.
using Reply = std::function<void(CallResult)>;

// Text kinds refuse a NUL character: paths, queries and names end at the first
// NUL in the C and system calls they reach, so "/etc/hostname\0.vtx" would
// read /etc/hostname and a query's statement loop would never get past it.
enum class ArgKind {
  Text,        // a JSON string without NUL
  AnyText,     // a JSON string, NUL included (file contents, titles, messages)
  TextOrNull,  // missing key, null, or a JSON string without NUL
  Number,      // a JSON number
  Boolean,
  Object,
  Array,
  TextArray,    // an array of strings without NUL
  AppConfig,    // the configuration record (see config validation)
  Any,          // present, any JSON value
  OptionalAny,  // may be missing
};

struct ArgSpec {
  std::string name;
  ArgKind kind;
};

enum class Access {
  Everyone,    // the program's own commands: every window may call them
  AppWindows,  // platform services: only windows labelled "main" or "editor-*"
};

struct Command {
  std::string name;
  std::vector<ArgSpec> args;
  Access access = Access::Everyone;
  // Synchronous handlers call reply before returning; asynchronous ones
  // (pickers, open_note_window) keep it and call it later on the loop thread.
  std::function<void(const json& args, const CallContext& ctx, Reply reply)> run;
};

class CommandRouter {
 public:
  void add(Command command);
  bool has(const std::string& name) const;
  // Validates the arguments and the caller's rights, then runs the command.
  // A refused call never reaches the handler; reply gets the refusal text.
  void dispatch(const std::string& name, const json& args, const CallContext& ctx, Reply reply) const;

 private:
  std::map<std::string, Command> commands_;
};

// Returns an empty string when `args` satisfies `specs`, else the refusal text
// naming the command and the argument.
std::string validate_args(const std::string& command, const std::vector<ArgSpec>& specs, const json& args);

// True for the labels the platform services are open to.
bool is_app_window_label(const std::string& label);

}  // namespace vantrel
