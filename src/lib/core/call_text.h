// One call as a page sends it, {"cmd": text, "args": object, "label": text},
// read from its JSON text the same way by both transports.
#pragma once

#include <string>
#include <string_view>

#include "lib/core/command_router.h"

namespace vantrel {

struct ParsedCall {
  std::string cmd;
  json args = json::object();  // a missing or null "args" reads as {}
  std::string label;           // "" when missing (the native bridge knows its own)
  std::string error;           // set when the text is not a call; nothing else is then
};

// Refuses text that nests deeper than platform::kMaxJsonDepth before
// building anything from it.
ParsedCall parse_call(std::string_view text);

}  // namespace vantrel
