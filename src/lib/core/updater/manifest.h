// The update manifest published at ".../vantrel/latest.json": the offered
// version, its notes and, per platform, the installer address and signature.
#pragma once

#include <optional>
#include <string>
#include <variant>

namespace vantrel::updater {

struct Offer {
  std::string version;
  std::string notes;      // empty when the manifest has none
  std::string pub_date;   // as published; not interpreted
  std::string url;        // https address of the installer
  std::string signature;  // minisign signature text of the installer
};

// The entry of `platform` ("linux-x86_64") in the manifest `text`, or the
// reason the manifest cannot be used.
std::variant<Offer, std::string> parse_manifest(const std::string& text, const std::string& platform);

// This build's platform key: "linux-" or "windows-" followed by the processor architecture.
std::string platform_key();

// True when `address` is an https address with a host.
bool is_https_address(const std::string& address);

}  // namespace vantrel::updater
