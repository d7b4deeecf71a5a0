// Argument validation, refusals and the permission set of the command router.
#include <gtest/gtest.h>

#include "lib/core/command_router.h"
#include "lib/core/window_commands.h"

namespace vantrel {
namespace {

// Base config for the cases below; each case changes one field, such as dropping version, which
// makes it fail.
json valid_config() {
  return json::parse(R"({"item_types":[{"id":"type-1","name":"Task","color":"#fff"}],
                         "dark_mode":false,"version":"1.3.1"})");
}

// One validate_args case: the specs, the arguments, and the fragment the refusal must contain.
struct ValidationCase {
  const char* what;
  std::vector<ArgSpec> specs;
  json args;
  const char* refusal;  // nullptr: accepted; else a part the refusal must contain
};

// Refusals name nested fields by their path, such as config.item_types[0].color. Unknown config
// keys pass, a null arguments value counts as no arguments, and an array is refused.
TEST(ValidateArgs, AcceptsAndRefusesByKind) {
  json config_without_version = valid_config();
  config_without_version.erase("version");
  json config_bad_type = valid_config();
  config_bad_type["item_types"][0]["color"] = 3;
  json config_full = valid_config();
  config_full["branch_order"] = {"client-1", "client-2"};
  config_full["storage_location"] = nullptr;
  config_full["default_leaf_type"] = "type-1";
  config_full["unknown_key"] = {1, 2};
  json config_bad_order = valid_config();
  config_bad_order["branch_order"] = {"client-1", 2};
  json config_bad_dark = valid_config();
  config_bad_dark["dark_mode"] = "yes";
  json config_bad_location = valid_config();
  config_bad_location["last_branch_id"] = 7;

  // TextOrNull accepts an absent key as well as null. Number accepts a fraction but not numeric
  // text.
  const std::vector<ValidationCase> cases = {
      {"text present", {{"path", ArgKind::Text}}, {{"path", "/tmp/a"}}, nullptr},
      {"text missing", {{"path", ArgKind::Text}}, json::object(), "\"path\" is missing"},
      {"text mistyped", {{"path", ArgKind::Text}}, {{"path", 5}}, "\"path\" must be text"},
      {"text null", {{"path", ArgKind::Text}}, {{"path", nullptr}}, "\"path\" must be text"},
      {"text-or-null missing", {{"storageLocation", ArgKind::TextOrNull}}, json::object(), nullptr},
      {"text-or-null null", {{"storageLocation", ArgKind::TextOrNull}}, {{"storageLocation", nullptr}}, nullptr},
      {"text-or-null text", {{"storageLocation", ArgKind::TextOrNull}}, {{"storageLocation", "/x"}}, nullptr},
      {"text-or-null number",
       {{"storageLocation", ArgKind::TextOrNull}},
       {{"storageLocation", 1}},
       "\"storageLocation\" must be text or null"},
      {"number as text", {{"width", ArgKind::Number}}, {{"width", "800"}}, "\"width\" must be a number"},
      {"number fraction", {{"width", ArgKind::Number}}, {{"width", 800.5}}, nullptr},
      {"text list mixed",
       {{"paths", ArgKind::TextArray}},
       {{"paths", {"a", 1}}},
       "\"paths\" must be an array of texts"},
      {"no arguments as null", {}, nullptr, nullptr},
      {"arguments not an object", {}, json::array(), "arguments must be an object"},
      {"config complete", {{"config", ArgKind::AppConfig}}, {{"config", valid_config()}}, nullptr},
      {"config with optional and unknown keys", {{"config", ArgKind::AppConfig}}, {{"config", config_full}}, nullptr},
      {"config without version",
       {{"config", ArgKind::AppConfig}},
       {{"config", config_without_version}},
       "\"config.version\" is missing"},
      {"config item type colour",
       {{"config", ArgKind::AppConfig}},
       {{"config", config_bad_type}},
       "\"config.item_types[0].color\" must be text"},
      {"config branch order", {{"config", ArgKind::AppConfig}}, {{"config", config_bad_order}}, "config.branch_order"},
      {"config dark mode", {{"config", ArgKind::AppConfig}}, {{"config", config_bad_dark}}, "config.dark_mode"},
      {"config last branch",
       {{"config", ArgKind::AppConfig}},
       {{"config", config_bad_location}},
       "config.last_branch_id"},
      {"config missing", {{"config", ArgKind::AppConfig}}, json::object(), "\"config\" is missing"},
  };
  for (const auto& c : cases) {
    // An empty string means accepted; every refusal must also name the command.
    std::string refusal = validate_args("some_command", c.specs, c.args);
    if (!c.refusal) {
      EXPECT_EQ(refusal, "") << c.what;
    } else {
      EXPECT_NE(refusal.find("some_command"), std::string::npos) << c.what << ": " << refusal;
      EXPECT_NE(refusal.find(c.refusal), std::string::npos) << c.what << ": " << refusal;
    }
  }
}

// A router with one command that records whether it ran.
struct RecordingRouter {
  CommandRouter router;
  int runs = 0;
  // echo is open to everyone and answers with its text, while sql.select is limited to app
  // windows. Both increment runs, so a test can tell whether a handler ran.
  RecordingRouter() {
    router.add({"echo",
                {{"text", ArgKind::Text}},
                Access::Everyone,
                [this](const json& args, const CallContext&, Reply reply) {
                  ++runs;
                  reply(CallResult::success(args["text"]));
                }});
    router.add({"sql.select", {}, Access::AppWindows, [this](const json&, const CallContext&, Reply reply) {
                  ++runs;
                  reply(CallResult::success(json::array()));
                }});
  }
  // Fails the test unless the reply is called exactly once before dispatch returns, whether the
  // call is accepted or refused.
  CallResult call(const std::string& name, const json& args, const std::string& label = "main") {
    CallResult out = CallResult::failure("no reply");
    int replies = 0;
    router.dispatch(name, args, CallContext{label, Transport::InProcess}, [&](CallResult r) {
      ++replies;
      out = std::move(r);
    });
    EXPECT_EQ(replies, 1);
    return out;
  }
};

// Unknown names and mistyped arguments are refused before any handler runs, and the refusal names
// the command and the argument.
TEST(CommandRouter, RefusedCallsNeverReachTheCommand) {
  RecordingRouter r;
  CallResult unknown = r.call("no_such_command", json::object());
  EXPECT_FALSE(unknown.ok);
  EXPECT_NE(unknown.error.find("no_such_command"), std::string::npos);

  CallResult mistyped = r.call("echo", {{"text", 1}});
  EXPECT_FALSE(mistyped.ok);
  EXPECT_NE(mistyped.error.find("echo"), std::string::npos);
  EXPECT_NE(mistyped.error.find("text"), std::string::npos);
  EXPECT_EQ(r.runs, 0);

  CallResult fine = r.call("echo", {{"text", "hi"}});
  ASSERT_TRUE(fine.ok);
  EXPECT_EQ(fine.value, "hi");
  EXPECT_EQ(r.runs, 1);
}

// Accepted labels are main and editor-item_42. Near misses such as a bare "editor-", "mainx" and
// "xeditor-1" are refused, so the check is not a loose prefix or substring match.
TEST(CommandRouter, ServicesAreOpenOnlyToAppWindows) {
  RecordingRouter r;
  for (const char* label : {"main", "editor-item_42"}) EXPECT_TRUE(r.call("sql.select", {}, label).ok) << label;
  for (const char* label : {"other", "", "editor-", "mainx", "xeditor-1"}) {
    CallResult refused = r.call("sql.select", {}, label);
    EXPECT_FALSE(refused.ok) << label;
    EXPECT_NE(refused.error.find("sql.select"), std::string::npos);
  }
  // Only the two accepted calls ran the handler.
  EXPECT_EQ(r.runs, 2);
  // The program's own commands answer every window.
  EXPECT_TRUE(r.call("echo", {{"text", "x"}}, "other").ok);
}

// The label is "editor-" plus the id with each "-" turned into "_"; for example, a-b-c gives
// editor-a_b_c.
TEST(EditorWindow, LabelTitleAndAddress) {
  struct Case {
    const char* id;
    const char* label;
  } cases[] = {{"item-42", "editor-item_42"}, {"item42", "editor-item42"}, {"a-b-c", "editor-a_b_c"}};
  for (const auto& c : cases) EXPECT_EQ(editor_window_label(c.id), c.label);

  // Spaces and "&" pass unchanged into both the label and the path, and the size is fixed at 900
  // by 700.
  EditorWindowRequest request = editor_window_request("item-1 x&y", "Plan");
  EXPECT_EQ(request.label, "editor-item_1 x&y");
  EXPECT_EQ(request.path, "/editor?id=item-1 x&y");
  EXPECT_EQ(request.title, "Plan - Vantrel");
  EXPECT_EQ(request.width, 900);
  EXPECT_EQ(request.height, 700);
}

}  // namespace
}  // namespace vantrel
