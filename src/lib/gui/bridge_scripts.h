// The scripts every web view gets at document start of its top-level page.
//
// WebKit exposes a script message handler to every frame of a page,
// cross-origin iframes included. So the handler lives in a private script
// world that no page script can reach; a relay in that world, injected into
// the top frame only, forwards calls that the top page's own scripts make
// through a stand-in `window.webkit.messageHandlers.ipc`. Frames of any
// origin never see either.
#pragma once

#include <string>

namespace vantrel::gui {

// Name of the private world the "ipc" handler is registered in.
inline constexpr const char* kBridgeWorld = "vantrel-bridge";

// Main world: window.__VANTREL__ = {label, transport: "native"} and the
// stand-in `window.webkit.messageHandlers.ipc.postMessage(message)`.
std::string page_side_script(const std::string& label);

// Private world: relays the page's calls to the real handler and its answers back.
std::string relay_script();

}  // namespace vantrel::gui
