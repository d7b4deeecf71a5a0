/*
 * Builds addresses on the app's own origin, checks whether an address is on it, and sorts
 * new-window requests by scheme. app_uri prefixes kAppOrigin; is_app_uri checks that prefix and
 * the character right after it; new_window_action matches the lowercased scheme against a fixed
 * set.
 */
#include "lib/gui/app_origin.h"

#include <algorithm>
#include <cctype>

namespace vantrel::gui {

std::string app_uri(std::string_view path) {
  std::string uri(kAppOrigin);
  if (path.empty() || path.front() != '/') uri += '/';
  uri += path;
  return uri;
}

bool is_app_uri(std::string_view uri) {
  if (uri.substr(0, kAppOrigin.size()) != kAppOrigin) return false;
  if (uri.size() == kAppOrigin.size()) return true;
  const char next = uri[kAppOrigin.size()];
  return next == '/' || next == '?' || next == '#';
}

namespace {

std::string lower_scheme(std::string_view uri) {
  const auto colon = uri.find(':');
  // With no colon the scheme is empty, so it matches nothing and the request is ignored.
  if (colon == std::string_view::npos) return {};
  std::string scheme(uri.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme;
}

}  // namespace

NewWindowAction new_window_action(std::string_view uri) {
  const std::string scheme = lower_scheme(uri);
  if (scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "tel")
    return NewWindowAction::OpenExternally;
  return NewWindowAction::Ignore;
}

}  // namespace vantrel::gui
