// Fetching over HTTPS for the updater: certificate and host name always
// checked, plain http and redirects to it refused, bodies streamed to the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vantrel::updater {

struct TlsTrust {
  // Certificate authorities to trust instead of the system's. Empty in the
  // program itself; only tests set it, directly in code (no variable of the
  // environment can reach it), to trust their own short-lived certificate.
  std::string ca_file;
};

struct Receiver {
  // Called once with the announced size (nullopt when the server sent none).
  std::function<void(std::optional<std::uint64_t> content_length)> started;
  // Called for every piece; return false to stop.
  std::function<bool(const char* data, size_t size)> piece;
};

// GETs `address` (https only, up to five https redirects). Returns an empty
// string on success, else the reason. Bodies above `max_bytes` are refused.
std::string https_get(const std::string& address, const TlsTrust& trust, std::uint64_t max_bytes,
                      const Receiver& receiver);

// The whole body as text (for small documents such as the manifest).
std::string https_get_text(const std::string& address, const TlsTrust& trust, std::uint64_t max_bytes,
                           std::string& body);

}  // namespace vantrel::updater
