// Browser mode's HTTP transport in-process: token and Host checks, answers,
// and calls running on the loop thread.
#include <gtest/gtest.h>

#include <httplib.h>

#include <thread>

#include "lib/server/browser_server.h"

namespace vantrel {
namespace {

const unsigned char kIndex[] = "<!doctype html><title>Vantrel</title>";
const Asset kTable[] = {{"/index.html", "text/html; charset=utf-8", kIndex, sizeof kIndex - 1}};

class BrowserServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    router_.add({"get_app_version", {}, Access::Everyone, [this](const json&, const CallContext& ctx, Reply reply) {
                   ran_on_ = std::this_thread::get_id();
                   label_ = ctx.label;
                   reply(CallResult::success("1.3.1"));
                 }});
    router_.add({"fail", {}, Access::Everyone,
                 [](const json&, const CallContext&, Reply reply) { reply(CallResult::failure("File does not exist")); }});
    // An answer that arrives later, from the loop, like a picker's.
    router_.add({"later", {}, Access::Everyone, [](const json&, const CallContext&, Reply reply) {
                   GSource* timer = g_timeout_source_new(20);
                   g_source_set_callback(timer, [](gpointer data) -> gboolean {
                     auto* r = static_cast<Reply*>(data);
                     (*r)(CallResult::success(42));
                     delete r;
                     return G_SOURCE_REMOVE;
                   }, new Reply(reply), nullptr);
                   g_source_attach(timer, g_main_context_get_thread_default());
                   g_source_unref(timer);
                 }});
    // A large answer already written as JSON text, as sql.select gives.
    router_.add({"rows", {}, Access::Everyone, [this](const json&, const CallContext&, Reply reply) {
                   reply(CallResult::success_text(rows_text_));
                 }});
    context_ = g_main_context_new();
    loop_ = g_main_loop_new(context_, FALSE);
    loop_thread_ = std::thread([this] {
      g_main_context_push_thread_default(context_);
      g_main_loop_run(loop_);
      g_main_context_pop_thread_default(context_);
    });
    token_ = make_access_token();
    BrowserServerOptions options;
    options.router = &router_;
    options.assets = AssetTable{kTable, kTable + 1};
    options.token = token_;
    options.loop_context = context_;
    server_ = std::make_unique<BrowserServer>(options);
    port_ = server_->bind(0);
    ASSERT_GT(port_, 0);
    server_->start();
  }
  void TearDown() override {
    server_->stop();
    // Quit from inside the loop: a quit sent before the thread reached
    // g_main_loop_run would be forgotten and the join would hang.
    GSource* quit = g_idle_source_new();
    g_source_set_callback(quit, [](gpointer loop) -> gboolean {
      g_main_loop_quit(static_cast<GMainLoop*>(loop));
      return G_SOURCE_REMOVE;
    }, loop_, nullptr);
    g_source_attach(quit, context_);
    g_source_unref(quit);
    loop_thread_.join();
    g_main_loop_unref(loop_);
    g_main_context_unref(context_);
  }

  httplib::Result post(const std::string& body, httplib::Headers headers) {
    httplib::Client client("127.0.0.1", port_);
    return client.Post("/ipc", headers, body, "application/json");
  }
  httplib::Headers with_token(const std::string& token) { return {{"X-Vantrel-Token", token}}; }

  CommandRouter router_;
  GMainContext* context_ = nullptr;
  GMainLoop* loop_ = nullptr;
  std::thread loop_thread_;
  std::string token_;
  std::unique_ptr<BrowserServer> server_;
  int port_ = 0;
  std::thread::id ran_on_;
  std::string label_;
  std::string rows_text_;
};

TEST_F(BrowserServerTest, TokenIsLongAndRandom) {
  std::string other = make_access_token();
  EXPECT_EQ(token_.size(), 64u);
  EXPECT_EQ(token_.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(token_, other);
}

TEST_F(BrowserServerTest, RefusesCallsWithoutTheTokenOrOurHost) {
  const std::string call = R"({"cmd":"get_app_version","args":{},"label":"main"})";
  std::string wrong = token_;
  wrong[0] = wrong[0] == 'a' ? 'b' : 'a';
  std::string port = std::to_string(port_);
  struct Case {
    const char* what;
    httplib::Headers headers;
  } cases[] = {
      {"no token", {}},
      {"wrong token", with_token(wrong)},
      {"token prefix", with_token(token_.substr(0, 10))},
      {"foreign host", {{"X-Vantrel-Token", token_}, {"Host", "evil.example:" + port}}},
      {"our host on another port", {{"X-Vantrel-Token", token_}, {"Host", "127.0.0.1:1"}}},
      {"host without port", {{"X-Vantrel-Token", token_}, {"Host", "localhost"}}},
  };
  for (const auto& c : cases) {
    auto res = post(call, c.headers);
    ASSERT_TRUE(res) << c.what;
    EXPECT_EQ(res->status, 403) << c.what;
  }
  EXPECT_EQ(ran_on_, std::thread::id()) << "no refused call reached the command";

  // Pages are only served to our own host name too.
  httplib::Client client("127.0.0.1", port_);
  auto page = client.Get("/", {{"Host", "evil.example:" + port}});
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 403);
}

TEST_F(BrowserServerTest, AnswersOkOrErrorFromTheLoopThread) {
  for (const std::string host : {"127.0.0.1:", "localhost:"}) {
    httplib::Headers headers = {{"X-Vantrel-Token", token_}, {"Host", host + std::to_string(port_)}};
    auto res = post(R"({"cmd":"get_app_version","args":{},"label":"editor-item_1"})", headers);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(json::parse(res->body), json::parse(R"({"ok":"1.3.1"})"));
  }
  EXPECT_EQ(ran_on_, loop_thread_.get_id());
  EXPECT_EQ(label_, "editor-item_1");

  auto failed = post(R"({"cmd":"fail","args":{},"label":"main"})", with_token(token_));
  ASSERT_TRUE(failed);
  EXPECT_EQ(json::parse(failed->body), json::parse(R"({"error":"File does not exist"})"));

  auto unknown = post(R"({"cmd":"nope","label":"main"})", with_token(token_));
  ASSERT_TRUE(unknown);
  EXPECT_NE(json::parse(unknown->body)["error"].get<std::string>().find("nope"), std::string::npos);

  auto later = post(R"({"cmd":"later","args":{},"label":"main"})", with_token(token_));
  ASSERT_TRUE(later);
  EXPECT_EQ(json::parse(later->body), json::parse(R"({"ok":42})"));

  auto garbage = post("not json", with_token(token_));
  ASSERT_TRUE(garbage);
  EXPECT_EQ(garbage->status, 400);
}

TEST_F(BrowserServerTest, SendsTextAnswersAsTheyAre) {
  // Several MB, so the answer goes out in more than one write.
  json rows = json::array();
  for (int i = 0; i < 4000; ++i)
    rows.push_back({{"id", "item-" + std::to_string(i)}, {"body", std::string(1000, 'x') + "\"\\\n é"}, {"n", i}});
  rows_text_ = rows.dump();
  httplib::Client client("127.0.0.1", port_);
  // Twice on one connection: the answer's length must be exact for the next
  // call on the kept-alive connection to work.
  for (int round = 0; round < 2; ++round) {
    auto res = client.Post("/ipc", with_token(token_), R"({"cmd":"rows","args":{},"label":"main"})",
                           "application/json");
    ASSERT_TRUE(res) << round;
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), "application/json");
    EXPECT_EQ(res->get_header_value("Cache-Control"), "no-store");
    EXPECT_EQ(res->get_header_value("Content-Length"), std::to_string(res->body.size()));
    EXPECT_EQ(res->body, R"({"ok":)" + rows_text_ + "}");
  }
  rows_text_ = "[]";
  auto empty = post(R"({"cmd":"rows","args":{},"label":"main"})", with_token(token_));
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->body, R"({"ok":[]})");
  auto refused = post(R"({"cmd":"rows","args":{},"label":"main"})", {});
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 403);
}

TEST_F(BrowserServerTest, ServesPagesWithThePolicy) {
  httplib::Client client("127.0.0.1", port_);
  auto page = client.Get("/editor?id=item-1");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_EQ(page->body, reinterpret_cast<const char*>(kIndex));
  EXPECT_EQ(page->get_header_value("Content-Security-Policy"), kContentSecurityPolicy);
  EXPECT_EQ(page->get_header_value("Referrer-Policy"), "no-referrer");
  EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
}

}  // namespace
}  // namespace vantrel
