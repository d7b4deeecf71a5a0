// Browser mode's HTTP transport in-process: token and Host checks, answers,
// and calls running on the loop thread.
#include <gtest/gtest.h>

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <thread>
#include <vector>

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
    router_.add({"fail", {}, Access::Everyone, [](const json&, const CallContext&, Reply reply) {
                   reply(CallResult::failure("File does not exist"));
                 }});
    // An answer that arrives later, from the loop, like a picker's.
    router_.add({"later", {}, Access::Everyone, [](const json&, const CallContext&, Reply reply) {
                   GSource* timer = g_timeout_source_new(20);
                   g_source_set_callback(
                       timer,
                       [](gpointer data) -> gboolean {
                         auto* r = static_cast<Reply*>(data);
                         (*r)(CallResult::success(42));
                         delete r;
                         return G_SOURCE_REMOVE;
                       },
                       new Reply(reply), nullptr);
                   g_source_attach(timer, g_main_context_get_thread_default());
                   g_source_unref(timer);
                 }});
    // A large answer already written as JSON text, as sql.select gives.
    router_.add({"rows", {}, Access::Everyone, [this](const json&, const CallContext&, Reply reply) {
                   reply(CallResult::success_text(rows_text_));
                 }});
    // The size of what it was sent, answered with as much text.
    router_.add(
        {"echo", {{"text", ArgKind::AnyText}}, Access::Everyone, [](const json& args, const CallContext&, Reply reply) {
           reply(CallResult::success(args["text"].get<std::string>()));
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
    // Longer than any client here waits: a call stuck behind a slow
    // connection fails instead of passing late.
    options.read_timeout_seconds = 30;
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
    g_source_set_callback(
        quit,
        [](gpointer loop) -> gboolean {
          g_main_loop_quit(static_cast<GMainLoop*>(loop));
          return G_SOURCE_REMOVE;
        },
        loop_, nullptr);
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

  // A raw connection that has sent `text` and nothing more.
  int send_raw(const std::string& text, int wait_seconds = 10) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port_));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    EXPECT_EQ(::send(fd, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
    timeval wait{wait_seconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    return fd;
  }
  // The status line of what the server answered on `fd`, "" when nothing came.
  static std::string status_line(int fd) {
    char buffer[512];
    ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) return "";
    std::string text(buffer, static_cast<std::size_t>(got));
    return text.substr(0, text.find("\r\n"));
  }
  std::string headers_for(const std::string& token, std::size_t length) const {
    return "POST /ipc HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port_) + "\r\nX-Vantrel-Token: " + token +
           "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
  }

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

TEST_F(BrowserServerTest, RefusesDeepNestingAndStaysUp) {
  // Measured: about 82,000 levels (160 KB) in "args" killed the process.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  for (const std::string& call : {R"({"cmd":"get_app_version","args":{"values":)" + deep + "}}",
                                  R"({"cmd":"get_app_version","args":{},"label":)" + deep + "}"}) {
    auto res = post(call, with_token(token_));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400);
    EXPECT_NE(json::parse(res->body)["error"].get<std::string>().find("at most 256 levels"), std::string::npos)
        << res->body;
  }
  EXPECT_EQ(ran_on_, std::thread::id());
  auto alive = post(R"({"cmd":"get_app_version","args":{},"label":"main"})", with_token(token_));
  ASSERT_TRUE(alive);
  EXPECT_EQ(json::parse(alive->body), json::parse(R"({"ok":"1.3.1"})"));
}

TEST_F(BrowserServerTest, RefusesBeforeReadingTheBody) {
  // Measured: a 400 MB body without the token was read whole (+500 MB
  // resident) before the 403. Here only its first bytes are ever sent, so
  // an answer proves nothing waited for the rest.
  const std::size_t huge = 400u << 20;
  std::string wrong = token_;
  wrong[0] = wrong[0] == 'a' ? 'b' : 'a';
  struct Case {
    const char* what;
    std::string request;
    const char* status;
  } cases[] = {
      {"no token", headers_for("", huge), "HTTP/1.1 403"},
      {"wrong token", headers_for(wrong, huge), "HTTP/1.1 403"},
      {"token but past the size limit", headers_for(token_, kMaxCallBytes + 1), "HTTP/1.1 413"},
      {"another path",
       "POST /upload HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port_) +
           "\r\nContent-Length: " + std::to_string(huge) + "\r\n\r\n",
       "HTTP/1.1 405"},
  };
  for (const auto& c : cases) {
    int fd = send_raw(c.request + std::string(1000, '['));
    EXPECT_EQ(status_line(fd).rfind(c.status, 0), 0u) << c.what;
    ::close(fd);
  }
  EXPECT_EQ(ran_on_, std::thread::id());
}

TEST_F(BrowserServerTest, StalledConnectionsDoNotHoldUpACall) {
  // Measured: 40 connections that sent headers and no body delayed the
  // page's call until they timed out (5-6 s): every worker was waiting.
  std::vector<int> stalled;
  for (int i = 0; i < 40; ++i) stalled.push_back(send_raw(headers_for(token_, 100)));
  for (int i = 0; i < 10; ++i)
    stalled.push_back(send_raw("POST /ipc HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port_) + "\r\n"));
  httplib::Client client("127.0.0.1", port_);
  client.set_read_timeout(10, 0);
  auto res = client.Post("/ipc", with_token(token_), R"({"cmd":"get_app_version","args":{},"label":"main"})",
                         "application/json");
  ASSERT_TRUE(res) << "the call waited for the stalled connections";
  EXPECT_EQ(json::parse(res->body), json::parse(R"({"ok":"1.3.1"})"));
  for (int fd : stalled) ::close(fd);
}

#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER 1
#endif
#endif

// Resident memory of this process in MB.
long resident_mb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6)) / 1024;
  return -1;
}

TEST_F(BrowserServerTest, LargeCallsGiveTheirMemoryBack) {
#ifdef UNDER_ADDRESS_SANITIZER
  GTEST_SKIP() << "AddressSanitizer's allocator keeps freed memory in quarantine";
#endif
  // Measured: 30 calls of 20 MB left 1.9 GB resident in the C library's
  // per-thread pools. Calls go out from several connections at once, as a
  // page's do, so several server threads take part; the clients send from
  // one buffer and read into a small one, so what stays is the server's.
  const std::string body = json{{"cmd", "echo"}, {"args", {{"text", std::string(20u << 20, 'x')}}}}.dump();
  std::string head = headers_for(token_, body.size());
  head.insert(head.size() - 2, "Connection: close\r\n");
  auto post_raw = [&]() -> std::size_t {
    int fd = send_raw(head, 120);
    std::size_t sent = 0;
    while (sent < body.size()) {
      ssize_t put = ::send(fd, body.data() + sent, body.size() - sent, MSG_NOSIGNAL);
      if (put <= 0) break;
      sent += static_cast<std::size_t>(put);
    }
    char buffer[65536];
    std::size_t received = 0;
    for (ssize_t got; (got = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) received += static_cast<std::size_t>(got);
    ::close(fd);
    return received;
  };
  const long before = resident_mb();
  std::vector<std::thread> clients;
  for (int c = 0; c < 4; ++c)
    clients.emplace_back([&] {
      for (int i = 0; i < 5; ++i) EXPECT_GT(post_raw(), body.size() - 24) << "the answer holds the text";
    });
  for (auto& t : clients) t.join();
  const long after = resident_mb();
  // Four calls in flight hold about 200 MB between them, and a server thread
  // may still be handing its part back when the last client is answered, so
  // the bound is twice that: well clear of it, well under the pools' 1.9 GB.
  EXPECT_LT(after - before, 400) << "resident before " << before << " MB, after " << after << " MB";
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
    auto res =
        client.Post("/ipc", with_token(token_), R"({"cmd":"rows","args":{},"label":"main"})", "application/json");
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
