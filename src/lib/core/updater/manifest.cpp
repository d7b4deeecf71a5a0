// Reading the update manifest. Every field the updater relies on is checked
// here, so later steps never meet a missing or mistyped value.
#include "lib/core/updater/manifest.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "lib/core/updater/version.h"

namespace vantrel::updater {

namespace {

using json = nlohmann::json;

// Checks the update manifest's JSON and pulls out the offer for one platform key, alongside the
// helpers that decide which addresses count as https and which key names this build. text_field
// reads a string field and reports through a shared problem string, which parse_manifest tests
// after each optional field. Every value returned in an Offer has passed its check: a parseable
// version, an https installer address and a non-empty signature.
std::optional<std::string> text_field(const json& object, const char* key, bool required, std::string& problem) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) {
    if (required) problem = std::string("the manifest has no \"") + key + "\"";
    return std::nullopt;
  }
  if (!it->is_string()) {
    problem = std::string("the manifest's \"") + key + "\" is not a text";
    return std::nullopt;
  }
  return it->get<std::string>();
}

}  // namespace

bool is_https_address(const std::string& address) {
  constexpr const char* prefix = "https://";
  if (address.size() <= 8) return false;
  for (size_t i = 0; i < 8; ++i)
    if (std::tolower(static_cast<unsigned char>(address[i])) != prefix[i]) return false;
  char first = address[8];
  return first != '/' && first != '?' && first != '#';
}

std::string platform_key() {
#if defined(_WIN32)
  std::string os = "windows-";
#elif defined(__APPLE__)
  std::string os = "darwin-";
#else
  std::string os = "linux-";
#endif
#if defined(__x86_64__) || defined(_M_X64)
  return os + "x86_64";
#elif defined(__aarch64__) || defined(_M_ARM64)
  return os + "aarch64";
#elif defined(__i386__) || defined(_M_IX86)
  return os + "i686";
#else
  return os + "unknown";
#endif
}

std::variant<Offer, std::string> parse_manifest(const std::string& text, const std::string& platform) {
  // Parsing without exceptions yields a discarded value on bad input instead of throwing.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) return std::string("the manifest is not JSON");
  if (!doc.is_object()) return std::string("the manifest is not a JSON object");

  Offer offer;
  std::string problem;
  auto version = text_field(doc, "version", true, problem);
  if (!version) return problem;
  if (!parse_version(*version)) return "the manifest's version \"" + *version + "\" is not a version number";
  offer.version = *version;
  // An absent optional field leaves problem empty, but one of the wrong type sets it, which is why
  // problem is checked after each field.
  offer.notes = text_field(doc, "notes", false, problem).value_or("");
  if (!problem.empty()) return problem;
  offer.pub_date = text_field(doc, "pub_date", false, problem).value_or("");
  if (!problem.empty()) return problem;

  auto platforms = doc.find("platforms");
  if (platforms == doc.end() || !platforms->is_object()) return std::string("the manifest has no \"platforms\" object");
  // The platform key, such as "linux-x86_64" from platform_key, must match a member name exactly.
  auto entry = platforms->find(platform);
  if (entry == platforms->end()) return "the manifest offers nothing for " + platform;
  if (!entry->is_object()) return "the manifest's entry for " + platform + " is not an object";
  auto url = text_field(*entry, "url", true, problem);
  if (!url) return problem;
  if (!is_https_address(*url)) return "the installer address is not an https address: " + *url;
  auto signature = text_field(*entry, "signature", true, problem);
  if (!signature) return problem;
  if (signature->empty()) return std::string("the manifest's \"signature\" is empty");
  offer.url = *url;
  offer.signature = *signature;
  return offer;
}

}  // namespace vantrel::updater
