#include "lib/gui/close_guard.h"

#include <cstdio>

namespace vantrel::gui {
namespace {

// Runs in the page's own world, where its scripts installed the function.
// A handler that throws or rejects still lets the window close; only an
// explicit false (its save failed, the typing is still in the page) keeps
// the window open, and the page lets the next close through.
constexpr const char* kBeforeCloseScript =
    "let close = true;\n"
    "try { close = (await window.__vantrelBeforeClose?.()) !== false; } catch (error) { console.error(error); }\n"
    "return close;";

}  // namespace

CloseGuard::CloseGuard(GtkWindow* window, WebKitWebView* view, guint limit_ms)
    : window_(window), view_(view), limit_ms_(limit_ms) {
  g_object_add_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
  handler_id_ = g_signal_connect(window_, "close-request", G_CALLBACK(on_close_request), this);
}

CloseGuard::~CloseGuard() {
  if (limit_source_) g_source_remove(limit_source_);
  // The page's answer may still come; it must find no guard.
  if (pending_) pending_->guard = nullptr;
  if (window_) {
    g_signal_handler_disconnect(window_, handler_id_);
    g_object_remove_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
  }
}

gboolean CloseGuard::on_close_request(GtkWindow*, gpointer data) {
  auto* self = static_cast<CloseGuard*>(data);
  if (self->released_) return FALSE;
  // A second request while the page finishes changes nothing: the window
  // closes as soon as the page is done or the limit is reached.
  if (!self->pending_) self->ask_page();
  return TRUE;
}

void CloseGuard::ask_page() {
  pending_ = new Pending{this};
  limit_source_ = g_timeout_add(limit_ms_, on_limit, this);
  webkit_web_view_call_async_javascript_function(view_, kBeforeCloseScript, -1, nullptr, nullptr, nullptr, nullptr,
                                                 on_page_done, pending_);
}

void CloseGuard::on_page_done(GObject* source, GAsyncResult* result, gpointer data) {
  auto* pending = static_cast<Pending*>(data);
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
  bool keep_open = value && jsc_value_is_boolean(value) && !jsc_value_to_boolean(value);
  if (value) g_object_unref(value);
  // A page that could not run the script (still loading, its process gone)
  // has nothing to finish either.
  if (error) g_error_free(error);
  CloseGuard* self = pending->guard;
  delete pending;
  if (!self) return;
  self->pending_ = nullptr;
  if (keep_open) {
    self->stay_open();
    return;
  }
  self->close_now();
}

gboolean CloseGuard::on_limit(gpointer data) {
  auto* self = static_cast<CloseGuard*>(data);
  self->limit_source_ = 0;
  std::fprintf(stderr, "Closing the window: its page did not finish within %u ms\n", self->limit_ms_);
  self->close_now();
  return G_SOURCE_REMOVE;
}

void CloseGuard::stay_open() {
  if (limit_source_) {
    g_source_remove(limit_source_);
    limit_source_ = 0;
  }
  std::fprintf(stderr, "Window kept open: its page could not save what it holds\n");
}

void CloseGuard::close_now() {
  if (limit_source_) {
    g_source_remove(limit_source_);
    limit_source_ = 0;
  }
  if (pending_) {
    pending_->guard = nullptr;
    pending_ = nullptr;
  }
  released_ = true;
  // This object may be freed while the window is destroyed: touch nothing after.
  if (window_) gtk_window_close(window_);
}

}  // namespace vantrel::gui
