// Browser mode's transport: the command router and the embedded UI over HTTP
// on 127.0.0.1. Only a caller that knows the token printed at start-up can
// call commands, and only requests addressed to our own loopback host name
// are answered at all (a web page elsewhere cannot rebind a name to us).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include <glib.h>

#include "lib/core/assets.h"
#include "lib/core/command_router.h"

namespace vantrel {

// 32 random bytes as 64 hex digits.
std::string make_access_token();

// The largest call body accepted: a whole-notebook export written with
// write_file is the largest real call, at tens of MB for the largest
// notebooks measured. Larger bodies are refused before they are read.
constexpr std::size_t kMaxCallBytes = 256u << 20;
// Calls and answers above this size give their freed memory back to the
// system once done; the C library would keep it in its per-thread pools.
constexpr std::size_t kLargeCallBytes = 1u << 20;

struct BrowserServerOptions {
  const CommandRouter* router = nullptr;
  AssetTable assets{nullptr, nullptr};
  std::string token;
  // Every call is handed to the loop of this context and runs on its thread.
  GMainContext* loop_context = nullptr;
  // How long a connection may leave the server waiting for the rest of a
  // request before it is dropped.
  int read_timeout_seconds = 5;
  // Connections served at once; each has a thread of its own while open.
  std::size_t max_connections = 100;
};

class BrowserServer {
 public:
  explicit BrowserServer(BrowserServerOptions options);
  ~BrowserServer();
  BrowserServer(const BrowserServer&) = delete;
  BrowserServer& operator=(const BrowserServer&) = delete;

  // Binds 127.0.0.1:port (0: any free port). Returns the port, or -1.
  int bind(int port);
  // Serves on a thread of its own until stop().
  void start();
  // Stops listening; calls still waiting for the loop are answered with an error.
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vantrel
