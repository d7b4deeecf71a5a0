/*
 * Answers each dialog request at once without showing anything: pickers fail with a reason,
 * messages are logged, and confirmations are logged and answered no.
 */
#include "lib/server/browser_windows.h"

#include <cstdlib>

#include "platform/log.h"

namespace vantrel {

void BrowserDialogs::pick(Kind, std::function<void(PickResult)> done) {
  // A variable set even to an empty value counts as a display; this only chooses the error text.
  bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  PickResult result;
  result.error = display ? "system dialogs are not available in browser mode" : "no display available";
  done(result);
}

void BrowserDialogs::message(const std::string& text, std::function<void()> done) {
  log_line("Message: " + text);
  done();
}

void BrowserDialogs::confirm(const std::string& text, std::function<void(bool)> done) {
  log_line("Confirm (answered no): " + text);
  done(false);
}

}  // namespace vantrel
