// Where the app's own documents live inside the web views, and which
// addresses leave the app for the system's handler.
#pragma once

#include <string>
#include <string_view>

namespace vantrel::gui {

// The private scheme the embedded UI is served under. Every window's
// top-level document must stay on kAppOrigin.
inline constexpr std::string_view kAppScheme = "vantrel";
inline constexpr std::string_view kAppOrigin = "vantrel://app";

// "vantrel://app" + path; path starts with '/' ("/editor?id=item-42").
std::string app_uri(std::string_view path);

// True only for addresses on exactly our origin (not "vantrel://app.evil/",
// not "vantrel://app@host/").
bool is_app_uri(std::string_view uri);

// What a link asking for a new window (target "_blank", window.open) does:
// web, mail and phone addresses go to the system's handler, the rest is
// dropped. Nothing ever opens a second web view of its own.
enum class NewWindowAction { OpenExternally, Ignore };
NewWindowAction new_window_action(std::string_view uri);

}  // namespace vantrel::gui
