#include "lib/server/browser_server.h"

#include <httplib.h>
#include <malloc.h>
#include <sodium.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "lib/core/call_text.h"
#include "lib/server/connection_pool.h"

namespace vantrel {

namespace {

// One call waiting for its answer from the loop thread.
struct PendingCall {
  std::mutex mutex;
  std::condition_variable done;
  bool answered = false;
  CallResult result;

  void answer(CallResult r) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (answered) return;
      result = std::move(r);
      answered = true;
    }
    done.notify_all();
  }
};

struct LoopTask {
  std::function<void()> run;
};

gboolean run_loop_task(gpointer data) {
  static_cast<LoopTask*>(data)->run();
  return G_SOURCE_REMOVE;
}

void delete_loop_task(gpointer data) { delete static_cast<LoopTask*>(data); }

std::string answer_json(const json& body) { return body.dump(-1, ' ', false, json::error_handler_t::replace); }

// Refusals close the connection: a refused body is never read, so the
// connection cannot carry another request after it.
void refuse(httplib::Response& res, int status, const std::string& error) {
  res.status = status;
  res.set_header("Connection", "close");
  res.set_content(answer_json({{"error", error}}), "application/json");
}

void forbid(httplib::Response& res) { refuse(res, 403, "Forbidden"); }

// Freed memory stays in the C library's per-thread pools (measured: 30 calls
// of 20 MB left 1.9 GB resident); after a large call, hand it back.
void give_back_memory() { malloc_trim(0); }

}  // namespace

std::string make_access_token() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
  unsigned char bytes[32];
  randombytes_buf(bytes, sizeof bytes);
  char hex[sizeof bytes * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  return hex;
}

struct BrowserServer::Impl {
  BrowserServerOptions options;
  httplib::Server server;
  std::thread thread;
  int port = -1;
  std::atomic<bool> stopping{false};

  explicit Impl(BrowserServerOptions o) : options(std::move(o)) {}

  bool host_allowed(const httplib::Request& req) const {
    std::string host = req.get_header_value("Host");
    std::string suffix = ":" + std::to_string(port);
    return host == "127.0.0.1" + suffix || host == "localhost" + suffix;
  }

  bool token_valid(const httplib::Request& req) const {
    std::string given = req.get_header_value("X-Vantrel-Token");
    const std::string& token = options.token;
    return !token.empty() && given.size() == token.size() &&
           sodium_memcmp(given.data(), token.data(), token.size()) == 0;
  }

  // Runs the call on the loop thread and waits for its answer there.
  CallResult call(std::string cmd, json args, std::string label, bool large) {
    auto pending = std::make_shared<PendingCall>();
    const CommandRouter* router = options.router;
    auto* task = new LoopTask{
        [router, pending, cmd = std::move(cmd), args = std::move(args), label = std::move(label), large]() mutable {
          {
            json taken = std::move(args);
            CallContext ctx{label, Transport::Browser};
            router->dispatch(cmd, taken, ctx, [pending](CallResult r) { pending->answer(std::move(r)); });
          }
          if (large) give_back_memory();
        }};
    g_main_context_invoke_full(options.loop_context, G_PRIORITY_DEFAULT, run_loop_task, task, delete_loop_task);

    std::unique_lock<std::mutex> lock(pending->mutex);
    // A picker may keep us waiting as long as its dialog is open; only
    // shutting down ends the wait early.
    while (!pending->done.wait_for(lock, std::chrono::milliseconds(200), [&] { return pending->answered; })) {
      if (stopping) return CallResult::failure("Vantrel is shutting down");
    }
    // Answered once and never touched again: move, a result may be tens of MB.
    return std::move(pending->result);
  }

  // Token, Host and size are checked from the headers alone, before the
  // body is read: a caller without the token never gets a byte stored.
  bool refuse_before_body(const httplib::Request& req, httplib::Response& res) const {
    if (!host_allowed(req)) return forbid(res), true;
    if (req.method == "GET" || req.method == "HEAD") return false;
    if (req.method != "POST" || req.path != "/ipc") return refuse(res, 405, "Not allowed"), true;
    if (!token_valid(req)) return forbid(res), true;
    if (req.has_header("Content-Length") &&
        std::strtoull(req.get_header_value("Content-Length").c_str(), nullptr, 10) > kMaxCallBytes) {
      refuse(res, 413, "A call may be at most " + std::to_string(kMaxCallBytes >> 20) + " MB");
      return true;
    }
    return false;
  }

  // Reached only past refuse_before_body.
  void handle_ipc(const httplib::Request& req, httplib::Response& res) {
    ParsedCall parsed;
    bool large;
    {
      // The text is not needed once parsed: free it before the call runs.
      std::string body = std::move(const_cast<httplib::Request&>(req).body);
      large = body.size() > kLargeCallBytes;
      parsed = parse_call(body);
    }
    if (!parsed.error.empty()) {
      refuse(res, 400, parsed.error);
      if (large) give_back_memory();
      return;
    }
    CallResult result = call(std::move(parsed.cmd), std::move(parsed.args), std::move(parsed.label), large);
    res.set_header("Cache-Control", "no-store");
    if (result.ok && result.value_text) return send_answer("{\"ok\":", std::move(result.value_text), "}", res);
    send_answer("", std::make_shared<const std::string>(answer_text(result)), "", res);
  }

  // Writes head + text + tail to the socket straight from the answer's own
  // buffer: a start-up read is tens of MB, not worth copying into a body.
  // Once it is sent and freed, a large answer's memory goes back too.
  static void send_answer(std::string_view head, std::shared_ptr<const std::string> text, std::string_view tail,
                          httplib::Response& res) {
    const std::size_t size = head.size() + text->size() + tail.size();
    auto shared = std::make_shared<std::shared_ptr<const std::string>>(std::move(text));
    res.set_content_provider(
        size, "application/json",
        [shared, head, tail](std::size_t offset, std::size_t, httplib::DataSink& sink) {
          const std::string& body = **shared;
          std::string_view part;
          if (offset < head.size())
            part = head.substr(offset);
          else if (offset - head.size() < body.size())
            part = std::string_view(body).substr(offset - head.size());
          else
            part = tail.substr(offset - head.size() - body.size());
          return sink.write(part.data(), part.size());
        },
        [shared, size](bool) {
          shared->reset();
          if (size > kLargeCallBytes) give_back_memory();
        });
  }

  void handle_asset(const httplib::Request& req, httplib::Response& res) {
    const Asset* asset = resolve_asset(options.assets, req.path);
    if (!asset) {
      res.status = 404;
      return;
    }
    res.set_header("Content-Security-Policy", kContentSecurityPolicy);
    res.set_header("X-Content-Type-Options", "nosniff");
    // The page address carries the token: never hand it to other sites.
    res.set_header("Referrer-Policy", "no-referrer");
    res.set_header("Cache-Control", "no-cache");
    res.set_content(reinterpret_cast<const char*>(asset->data), asset->size, std::string(asset->mime));
  }
};

BrowserServer::BrowserServer(BrowserServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {
  Impl* impl = impl_.get();
  auto& server = impl->server;
  // Browsers keep connections open: without a high keep-alive count and
  // TCP_NODELAY every reused request stalls for tens of milliseconds.
  server.set_keep_alive_max_count(1000000);
  server.set_tcp_nodelay(true);
  // An idle connection holds its worker until this runs out, and stopping
  // waits for every worker: keep it short (reconnecting on loopback is cheap).
  server.set_keep_alive_timeout(1);
  // Each open connection holds a worker; tabs open several each.
  server.new_task_queue = [impl] { return new ConnectionPool(impl->options.max_connections); };
  server.set_read_timeout(impl->options.read_timeout_seconds);
  server.set_payload_max_length(kMaxCallBytes);
  server.set_pre_routing_handler([impl](const httplib::Request& req, httplib::Response& res) {
    // The library compresses with brotli at its highest quality, which takes
    // seconds for a large query answer or script bundle; on loopback the size
    // does not matter, so every answer goes out uncompressed.
    const_cast<httplib::Request&>(req).headers.erase("Accept-Encoding");
    return impl->refuse_before_body(req, res) ? httplib::Server::HandlerResponse::Handled
                                              : httplib::Server::HandlerResponse::Unhandled;
  });
  server.Post("/ipc", [impl](const httplib::Request& req, httplib::Response& res) { impl->handle_ipc(req, res); });
  server.Get(R"(/.*)", [impl](const httplib::Request& req, httplib::Response& res) { impl->handle_asset(req, res); });
}

BrowserServer::~BrowserServer() { stop(); }

int BrowserServer::bind(int port) {
  if (port == 0)
    impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
  else
    impl_->port = impl_->server.bind_to_port("127.0.0.1", port) ? port : -1;
  return impl_->port;
}

void BrowserServer::start() {
  impl_->thread = std::thread([impl = impl_.get()] { impl->server.listen_after_bind(); });
  // stop() only reaches a server that is already listening.
  while (!impl_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void BrowserServer::stop() {
  impl_->stopping = true;
  impl_->server.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

}  // namespace vantrel
