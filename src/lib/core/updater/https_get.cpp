// HTTPS client on cpp-httplib (OpenSSL), with redirects followed by hand so
// that every hop is checked to stay on https.
#include "lib/core/updater/https_get.h"

#include <httplib.h>

#include <cctype>

#include "lib/core/updater/manifest.h"

namespace vantrel::updater {

namespace {

// Fetches an https address with cpp-httplib, one request per hop, and follows redirects itself so
// that each new address passes the same https and address checks before it is contacted.
// split_address breaks an address into host, port and request target, and resolve_location turns a
// Location header into a full address for the next hop. https_get streams the body to a Receiver
// and enforces a byte limit twice: once from Content-Length and once from the bytes that actually
// arrive. https_get_text wraps it to gather the body into a string.
struct Address {
  std::string host;
  int port = 443;
  std::string target;  // path and query
};

std::optional<Address> split_address(const std::string& address) {
  if (!is_https_address(address)) return std::nullopt;
  std::string rest = address.substr(8);
  auto slash = rest.find_first_of("/?#");
  std::string authority = rest.substr(0, slash);
  std::string target = slash == std::string::npos ? "/" : rest.substr(slash);
  if (auto hash = target.find('#'); hash != std::string::npos) target.resize(hash);
  if (target.empty() || target[0] != '/') target = "/" + target;
  if (authority.find('@') != std::string::npos || authority.empty() || authority[0] == '[') return std::nullopt;
  Address out;
  out.target = target;
  if (auto colon = authority.rfind(':'); colon != std::string::npos) {
    std::string port = authority.substr(colon + 1);
    if (port.empty() || port.size() > 5) return std::nullopt;
    for (char c : port)
      if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    out.port = std::stoi(port);
    if (out.port < 1 || out.port > 65535) return std::nullopt;
    authority.resize(colon);
  }
  if (authority.empty()) return std::nullopt;
  out.host = authority;
  return out;
}

// Resolves a Location header against the address it came from.
std::string resolve_location(const std::string& from, const std::string& location) {
  if (location.find("://") != std::string::npos) return location;
  auto parts = split_address(from);
  if (!parts) return location;
  std::string origin = "https://" + parts->host + ":" + std::to_string(parts->port);
  if (!location.empty() && location[0] == '/') return origin + location;
  auto last_slash = parts->target.rfind('/', parts->target.find('?'));
  return origin + parts->target.substr(0, last_slash + 1) + location;
}

}  // namespace

std::string https_get(const std::string& first_address, const TlsTrust& trust, std::uint64_t max_bytes,
                      const Receiver& receiver) {
  std::string address = first_address;
  // Six hops allow the first request plus five redirects, and each hop opens a fresh client for
  // that hop's host.
  for (int hop = 0; hop < 6; ++hop) {
    if (!is_https_address(address)) return "refused a non-https address: " + address;
    auto parts = split_address(address);
    if (!parts) return "not a usable https address: " + address;

    httplib::SSLClient client(parts->host, parts->port);
    client.enable_server_certificate_verification(true);
    if (!trust.ca_file.empty()) client.set_ca_cert_path(trust.ca_file.c_str());
    client.set_follow_location(false);
    client.set_connection_timeout(15);
    client.set_read_timeout(30);
    client.set_keep_alive(false);

    int status = 0;
    std::string location;
    std::string failure;
    std::uint64_t received = 0;
    // Asks the server not to compress the body, so the byte limit and the receiver apply to the
    // body's own bytes.
    httplib::Headers headers{{"Accept-Encoding", "identity"}};
    auto result = client.Get(
        parts->target, headers,
        [&](const httplib::Response& response) {
          status = response.status;
          if (status >= 300 && status < 400) {
            location = response.get_header_value("Location");
            // Returning false stops reading this response; the redirect is handled after Get
            // returns, using the captured status and location.
            return false;
          }
          if (status != 200) {
            failure = "the server answered HTTP " + std::to_string(status);
            return false;
          }
          std::optional<std::uint64_t> length;
          if (response.has_header("Content-Length")) {
            try {
              length = std::stoull(response.get_header_value("Content-Length"));
            } catch (...) {
              failure = "the server sent a malformed Content-Length";
              return false;
            }
            if (*length > max_bytes) {
              failure = "the download is larger than allowed";
              return false;
            }
          }
          if (receiver.started) receiver.started(length);
          return true;
        },
        [&](const char* data, size_t size) {
          // The bytes are counted again here because Content-Length can be absent or can differ
          // from what actually arrives.
          received += size;
          if (received > max_bytes) {
            failure = "the download is larger than allowed";
            return false;
          }
          return receiver.piece ? receiver.piece(data, size) : true;
        });

    // Redirects are checked before failure and result, because stopping at a 3xx leaves Get
    // reporting an error.
    if (status >= 300 && status < 400) {
      if (location.empty()) return "the server redirected without an address";
      address = resolve_location(address, location);
      continue;
    }
    if (!failure.empty()) return failure;
    if (!result) {
      // Canceled here means the receiver's piece returned false without setting failure, as the
      // caller's piece does when it stops.
      if (result.error() == httplib::Error::Canceled) return "the download was stopped";
      std::string reason = httplib::to_string(result.error());
      if (result.error() == httplib::Error::SSLServerVerification) reason = "the server's certificate is not trusted";
      return "could not reach " + parts->host + ": " + reason;
    }
    return {};
  }
  return "too many redirects";
}

std::string https_get_text(const std::string& address, const TlsTrust& trust, std::uint64_t max_bytes,
                           std::string& body) {
  // After a failure, body can still hold the part received before it.
  body.clear();
  Receiver receiver;
  receiver.piece = [&body](const char* data, size_t size) {
    body.append(data, size);
    return true;
  };
  return https_get(address, trust, max_bytes, receiver);
}

}  // namespace vantrel::updater
