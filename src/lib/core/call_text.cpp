// Reading a call's JSON text for the transports (see call_text.h).
#include "lib/core/call_text.h"

#include "platform/json_depth.h"

namespace vantrel {

ParsedCall parse_call(std::string_view text) {
  ParsedCall call;
  // The depth check runs on the raw text before parsing, so overly deep nesting never becomes a
  // tree.
  if (!platform::json_depth_within(text)) {
    call.error =
        "A call may nest lists and objects at most " + std::to_string(platform::kMaxJsonDepth) + " levels deep";
    return call;
  }
  // Non-throwing parse: bad text yields a discarded value instead of an exception.
  json body = json::parse(text, nullptr, false);
  if (body.is_discarded() || !body.is_object()) {
    call.error = "A call is a JSON object with a text \"cmd\"";
    return call;
  }
  auto cmd = body.find("cmd");
  if (cmd == body.end() || !cmd->is_string()) {
    call.error = "A call is a JSON object with a text \"cmd\"";
    return call;
  }
  call.cmd = cmd->get<std::string>();
  auto args = body.find("args");
  // A null "args" keeps the default empty object.
  if (args != body.end() && !args->is_null()) {
    if (!args->is_object()) {
      call.error = "Command " + call.cmd + " refused: arguments must be an object";
      // Clearing cmd keeps the rule that only error is set when the text is refused.
      call.cmd.clear();
      return call;
    }
    call.args = std::move(*args);
  }
  auto label = body.find("label");
  // A label that is not text is ignored and stays empty.
  if (label != body.end() && label->is_string()) call.label = label->get<std::string>();
  return call;
}

}  // namespace vantrel
