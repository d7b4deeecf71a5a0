/*
 * Checks and runs page calls. dispatch looks the command up by name and refuses platform services
 * to windows whose label is neither "main" nor "editor-" plus more. It then validates the declared
 * arguments in spec order, stopping at the first problem, and runs the handler through a once-only
 * reply wrapper. Refusals read "Command <name> refused: <what>". answer_text turns the handler's
 * result into the JSON text a transport sends back.
 */
#include "lib/core/command_router.h"

#include <atomic>
#include <exception>
#include <memory>
#include <string_view>

namespace vantrel {

namespace {

std::string refusal(const std::string& command, const std::string& what) {
  return "Command " + command + " refused: " + what;
}

std::string arg_name(const std::string& name) { return "argument \"" + name + "\""; }

// Only called on values already known to be strings; get_ref throws for any other type.
bool has_nul(const json& v) { return v.get_ref<const std::string&>().find('\0') != std::string::npos; }

bool is_text_or_null(const json* v) { return v == nullptr || v->is_null() || v->is_string(); }

const std::string kNul = " must not contain a NUL character";

// The configuration record: the fields the host stores must have their types,
// unknown keys are ignored (older and newer front ends may send extra ones).
std::string check_app_config(const std::string& where, const json& config) {
  if (!config.is_object()) return arg_name(where) + " must be an object";
  auto field = [&](const char* key) -> const json* {
    auto it = config.find(key);
    return it == config.end() ? nullptr : &*it;
  };
  auto name = [&](const std::string& key) { return where + "." + key; };

  // Each item type must be an object with text id, name and color, and the index goes into the
  // message, e.g. config.item_types[2].color.
  const json* types = field("item_types");
  if (!types) return arg_name(name("item_types")) + " is missing";
  if (!types->is_array()) return arg_name(name("item_types")) + " must be an array";
  for (std::size_t i = 0; i < types->size(); ++i) {
    const json& t = (*types)[i];
    std::string at = name("item_types") + "[" + std::to_string(i) + "]";
    if (!t.is_object()) return arg_name(at) + " must be an object";
    for (const char* key : {"id", "name", "color"}) {
      auto it = t.find(key);
      if (it == t.end()) return arg_name(at + "." + key) + " is missing";
      if (!it->is_string()) return arg_name(at + "." + key) + " must be text";
    }
  }

  const json* dark = field("dark_mode");
  if (!dark) return arg_name(name("dark_mode")) + " is missing";
  if (!dark->is_boolean()) return arg_name(name("dark_mode")) + " must be true or false";

  const json* version = field("version");
  if (!version) return arg_name(name("version")) + " is missing";
  if (!version->is_string()) return arg_name(name("version")) + " must be text";

  const json* order = field("branch_order");
  // branch_order may be missing or null; otherwise every element must be text.
  if (order && !order->is_null()) {
    if (!order->is_array()) return arg_name(name("branch_order")) + " must be an array of texts or null";
    for (const json& id : *order)
      if (!id.is_string()) return arg_name(name("branch_order")) + " must be an array of texts or null";
  }

  // These three fields follow the TextOrNull rules: missing, null, or text without NUL.
  for (const char* key : {"storage_location", "default_leaf_type", "last_branch_id"}) {
    const json* value = field(key);
    if (!is_text_or_null(value)) return arg_name(name(key)) + " must be text or null";
    if (value && value->is_string() && has_nul(*value)) return arg_name(name(key)) + kNul;
  }
  return {};
}

// TextOrNull and OptionalAny accept a missing key, so they are settled in the first switch; every
// other kind then requires the key to be present.
std::string check_arg(const ArgSpec& spec, const json* value) {
  const std::string arg = arg_name(spec.name);
  switch (spec.kind) {
    case ArgKind::TextOrNull:
      if (!is_text_or_null(value)) return arg + " must be text or null";
      return value && value->is_string() && has_nul(*value) ? arg + kNul : "";
    case ArgKind::OptionalAny:
      return {};
    default:
      break;
  }
  if (value == nullptr) return arg + " is missing";
  switch (spec.kind) {
    case ArgKind::Text:
      if (!value->is_string()) return arg + " must be text";
      return has_nul(*value) ? arg + kNul : "";
    // AnyText skips the NUL check, for contents such as file text and messages.
    case ArgKind::AnyText:
      return value->is_string() ? "" : arg + " must be text";
    case ArgKind::Number:
      return value->is_number() ? "" : arg + " must be a number";
    case ArgKind::Boolean:
      return value->is_boolean() ? "" : arg + " must be true or false";
    case ArgKind::Object:
      return value->is_object() ? "" : arg + " must be an object";
    case ArgKind::Array:
      return value->is_array() ? "" : arg + " must be an array";
    case ArgKind::TextArray:
      if (!value->is_array()) return arg + " must be an array of texts";
      for (const json& item : *value) {
        if (!item.is_string()) return arg + " must be an array of texts";
        if (has_nul(item)) return arg + kNul;
      }
      return {};
    case ArgKind::AppConfig:
      // Passes the spec name so nested messages read like "config.dark_mode".
      return check_app_config(spec.name, *value);
    case ArgKind::Any:
      return {};
    default:
      return {};
  }
}

}  // namespace

std::string validate_args(const std::string& command, const std::vector<ArgSpec>& specs, const json& args) {
  // A call without arguments may arrive as null; treat it like {}.
  if (!args.is_null() && !args.is_object()) return refusal(command, "arguments must be an object");
  for (const ArgSpec& spec : specs) {
    const json* value = nullptr;
    // With null args every lookup stays nullptr, so required kinds report "is missing".
    if (args.is_object()) {
      auto it = args.find(spec.name);
      if (it != args.end()) value = &*it;
    }
    // Specs are checked in order and only the first problem is reported.
    std::string problem = check_arg(spec, value);
    if (!problem.empty()) return refusal(command, problem);
  }
  return {};
}

std::string answer_text(const CallResult& result) {
  // Invalid UTF-8 in a text becomes U+FFFD rather than failing the answer.
  constexpr auto replace = json::error_handler_t::replace;
  if (!result.ok) return json{{"error", result.error}}.dump(-1, ' ', false, replace);
  if (!result.value_text) return json{{"ok", result.value}}.dump(-1, ' ', false, replace);
  // Pre-serialised text is spliced between {"ok": and } without parsing, e.g. the text [1,2] gives
  // {"ok":[1,2]}.
  static constexpr std::string_view head = "{\"ok\":";
  std::string out;
  out.reserve(head.size() + result.value_text->size() + 1);
  out.append(head).append(*result.value_text).push_back('}');
  return out;
}

bool is_app_window_label(const std::string& label) {
  static const std::string editor_prefix = "editor-";
  // The label must be longer than the prefix, so a bare "editor-" is refused while
  // "editor-item_42" passes.
  return label == "main" ||
         (label.size() > editor_prefix.size() && label.compare(0, editor_prefix.size(), editor_prefix) == 0);
}

void CommandRouter::add(Command command) {
  std::string name = command.name;
  // The name is copied first because the command is moved into the map; adding a name already
  // present replaces the earlier command.
  commands_[name] = std::move(command);
}

bool CommandRouter::has(const std::string& name) const { return commands_.count(name) != 0; }

void CommandRouter::dispatch(const std::string& name, const json& args, const CallContext& ctx, Reply reply) const {
  auto it = commands_.find(name);
  if (it == commands_.end()) {
    reply(CallResult::failure(refusal(name, "no such command")));
    return;
  }
  const Command& command = it->second;
  // Access is checked before arguments, so a window without access gets the access refusal even
  // when its arguments are also bad.
  if (command.access == Access::AppWindows && !is_app_window_label(ctx.label)) {
    reply(CallResult::failure(refusal(name, "not allowed for window \"" + ctx.label + "\"")));
    return;
  }
  std::string problem = validate_args(name, command.args, args);
  if (!problem.empty()) {
    reply(CallResult::failure(problem));
    return;
  }
  // Handlers receive this static empty object when the call's args were null, so they always see
  // an object.
  static const json no_args = json::object();
  // Every call is answered exactly once, even by a handler that throws after
  // it has replied.
  auto answered = std::make_shared<std::atomic<bool>>(false);
  // The flag is shared, so every copy of the wrapper kept by an asynchronous handler sees the same
  // answered state.
  Reply once = [answered, reply = std::move(reply)](CallResult result) {
    if (!answered->exchange(true)) reply(std::move(result));
  };
  try {
    command.run(args.is_null() ? no_args : args, ctx, once);
  } catch (const std::exception& e) {
    once(CallResult::failure(name + " failed: " + e.what()));
  }
}

}  // namespace vantrel
