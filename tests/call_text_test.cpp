// Reading a call's text for both transports: the shape of a call, and the
// nesting limit that keeps a deeply nested text from overflowing the stack.
#include <gtest/gtest.h>

#include "lib/core/call_text.h"
#include "platform/json_depth.h"

namespace vantrel {
namespace {

// The inner text sits inside depth brackets on each side: nested(3) gives [[[1]]], three levels.
std::string nested(std::size_t depth, const std::string& inner = "1") {
  return std::string(depth, '[') + inner + std::string(depth, ']');
}

// Braces count like brackets, but brackets inside a quoted string do not, and an escaped quote
// does not close that string. Extra closers leave the count at zero rather than negative, and an
// unclosed string stops the count for the rest of the text.
TEST(JsonDepth, CountsBracketsOutsideStringsOnly) {
  struct Case {
    const char* what;
    std::string text;
    bool within;
  } cases[] = {
      {"flat", R"({"a":[1,2,{"b":3}]})", true},
      {"at the limit", nested(platform::kMaxJsonDepth), true},
      {"one past the limit", nested(platform::kMaxJsonDepth + 1), false},
      {"objects count too", std::string(300, '{') + std::string(300, '}'), false},
      {"brackets in a string", "[\"" + std::string(1000, '[') + "\"]", true},
      {"escaped quote keeps the string open", "[\"\\\"" + std::string(1000, '{') + "\"]", true},
      {"closing first does not go below zero", "]]]]" + nested(10), true},
      {"an unclosed string ends the count", "\"" + std::string(1000, '['), true},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::json_depth_within(c.text), c.within) << c.what;
}

TEST(ParseCall, ReadsCommandArgumentsAndLabel) {
  ParsedCall full = parse_call(R"({"cmd":"read_file","args":{"path":"/tmp/a"},"label":"main"})");
  EXPECT_EQ(full.error, "");
  EXPECT_EQ(full.cmd, "read_file");
  EXPECT_EQ(full.args, json({{"path", "/tmp/a"}}));
  EXPECT_EQ(full.label, "main");

  // Null arguments read as an empty object, and a missing label reads as empty text.
  ParsedCall bare = parse_call(R"({"cmd":"get_app_version","args":null})");
  EXPECT_EQ(bare.error, "");
  EXPECT_EQ(bare.args, json::object());
  EXPECT_EQ(bare.label, "");

  // Any text that is not an object with a text cmd gets the same message. The deep cases show the
  // depth check covers the whole text before parsing, even where the nesting comes before cmd is
  // reached.
  struct Case {
    const char* what;
    std::string text;
    const char* error_part;
  } refused[] = {
      {"not JSON", "not json", "a text \"cmd\""},
      {"a list", "[1]", "a text \"cmd\""},
      {"no command", R"({"args":{}})", "a text \"cmd\""},
      {"command not text", R"({"cmd":3})", "a text \"cmd\""},
      {"arguments a list", R"({"cmd":"x","args":[1]})", "arguments must be an object"},
      // Measured: about 82,000 levels (160 KB) overflowed a server thread.
      {"deep arguments", R"({"cmd":"sql.execute","args":{"values":)" + nested(100000) + "}}", "at most 256 levels"},
      {"deep before the command", "{\"x\":" + nested(100000) + ",\"cmd\":\"y\"}", "at most 256 levels"},
  };
  for (const auto& c : refused) {
    ParsedCall call = parse_call(c.text);
    EXPECT_NE(call.error.find(c.error_part), std::string::npos) << c.what << ": " << call.error;
    // cmd stays empty on every refusal.
    EXPECT_EQ(call.cmd, "") << c.what;
  }
}

}  // namespace
}  // namespace vantrel
