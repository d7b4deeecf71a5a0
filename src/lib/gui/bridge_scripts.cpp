/*
 * Produces the two document-start scripts that carry calls between a page and the handler in the
 * private world. The page side gives each call an increasing id, keeps its promise callbacks in a
 * map, and dispatches a vantrel:ipc-call event. The relay posts the message to the real handler
 * and dispatches vantrel:ipc-answer with the same id, carrying either the value or a failure text.
 * The page side then settles the matching promise and forgets that id.
 */
#include "lib/gui/bridge_scripts.h"

#include <nlohmann/json.hpp>

namespace vantrel::gui {

// Both sides meet through CustomEvents on the top window; WebKit hands an
// event's detail to the other world as a structured clone, so neither side
// ever holds the other's objects.

std::string page_side_script(const std::string& label) {
  // The label goes through a JSON dump, so quotes or backslashes in it still form a valid script
  // literal.
  const std::string info = nlohmann::json{{"label", label}, {"transport", "native"}}.dump();
  return "(() => {\n"
         "  window.__VANTREL__ = Object.freeze(" +
         info + ");\n" +
         R"JS(  const pending = new Map();
  let nextId = 0;
  window.addEventListener('vantrel:ipc-answer', (event) => {
    const { id, answer, failure } = event.detail || {};
    const call = pending.get(id);
    if (!call) return;
    pending.delete(id);
    if (failure !== undefined) call.reject(new Error(failure));
    else call.resolve(typeof answer === 'string' ? JSON.parse(answer) : answer);
  });
  const ipc = Object.freeze({
    postMessage(message) {
      return new Promise((resolve, reject) => {
        const id = ++nextId;
        pending.set(id, { resolve, reject });
        window.dispatchEvent(new CustomEvent('vantrel:ipc-call', { detail: { id, message } }));
      });
    },
  });
  Object.defineProperty(window, 'webkit', {
    value: Object.freeze({ messageHandlers: Object.freeze({ ipc }) }),
    writable: false,
    configurable: false,
  });
})();
)JS";
}

std::string relay_script() {
  // In the private world, window.webkit.messageHandlers.ipc is the real handler. Errors are turned
  // into strings, so only plain data crosses back to the page.
  return R"JS((() => {
  const handler = window.webkit.messageHandlers.ipc;
  const answer = (detail) =>
    window.dispatchEvent(new CustomEvent('vantrel:ipc-answer', { detail }));
  window.addEventListener('vantrel:ipc-call', (event) => {
    const { id, message } = event.detail || {};
    handler.postMessage(message).then(
      (value) => answer({ id, answer: value }),
      (error) => answer({ id, failure: String((error && error.message) || error) }));
  });
})();
)JS";
}

}  // namespace vantrel::gui
