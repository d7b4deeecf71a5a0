/*
 * Runs host events in a web view's page through evaluate_javascript, gated by the page's load
 * state. The load-changed handler clears the ready flag when a load starts, sets it when the load
 * finishes, and then flushes the events held back meanwhile. Until then emit queues events, and a
 * newer payload replaces the queued one of the same name in its place. The constructor connects
 * the handler and the destructor disconnects it.
 */
#include "lib/gui/page_events.h"

namespace vantrel::gui {

PageEvents::PageEvents(WebKitWebView* view) : view_(view) {
  handler_id_ = g_signal_connect(view_, "load-changed", G_CALLBACK(on_load_changed), this);
}

PageEvents::~PageEvents() { g_signal_handler_disconnect(view_, handler_id_); }

void PageEvents::on_load_changed(WebKitWebView*, WebKitLoadEvent load_event, gpointer data) {
  auto* self = static_cast<PageEvents*>(data);
  if (load_event == WEBKIT_LOAD_STARTED) {
    self->page_ready_ = false;
  } else if (load_event == WEBKIT_LOAD_FINISHED) {
    self->page_ready_ = true;
    // The queue is moved out and emptied before running, so flushing always starts from an empty
    // queue.
    auto waiting = std::move(self->waiting_);
    self->waiting_.clear();
    // Order of first emission is kept, each event with its latest payload: a{1}, b, a{2} while
    // loading run as a{2}, then b.
    for (const auto& [event, payload] : waiting) self->run(event, payload);
  }
}

void PageEvents::emit(const std::string& event, const json& payload) {
  if (page_ready_) {
    run(event, payload);
    return;
  }
  for (auto& entry : waiting_) {
    if (entry.first == event) {
      entry.second = payload;
      return;
    }
  }
  waiting_.emplace_back(event, payload);
}

void PageEvents::run(const std::string& event, const json& payload) {
  // The name is JSON-encoded into a string literal; invalid UTF-8 in the payload is replaced
  // instead of throwing, and the guard skips pages without __vantrelEmit.
  const std::string script = "window.__vantrelEmit && window.__vantrelEmit(" + json(event).dump() + ", " +
                             payload.dump(-1, ' ', false, json::error_handler_t::replace) + ");";
  webkit_web_view_evaluate_javascript(view_, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace vantrel::gui
