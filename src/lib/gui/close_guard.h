// Holds a window's close back until its page has finished what it still has
// to write. Closing destroys the web view at once, so a save started from
// pagehide or beforeunload may never reach the host; instead the page gets
// to run window.__vantrelBeforeClose (if it installed one) and the window
// closes when that settles, or after a time limit so a page that hangs
// cannot keep its window open. A page whose save failed may answer false:
// the window then stays open, showing the failure, until the next close.
#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

namespace vantrel::gui {

class CloseGuard {
 public:
  static constexpr guint kDefaultLimitMs = 5000;

  CloseGuard(GtkWindow* window, WebKitWebView* view, guint limit_ms = kDefaultLimitMs);
  ~CloseGuard();
  CloseGuard(const CloseGuard&) = delete;
  CloseGuard& operator=(const CloseGuard&) = delete;

  // True while a close waits for the page.
  bool waiting() const { return pending_ != nullptr; }

 private:
  // One per close that waits: outlives the guard when the window goes away
  // some other way before the page answers.
  struct Pending {
    CloseGuard* guard;
  };

  static gboolean on_close_request(GtkWindow* window, gpointer self);
  static void on_page_done(GObject* source, GAsyncResult* result, gpointer pending);
  static gboolean on_limit(gpointer self);
  void ask_page();
  void close_now();
  void stay_open();

  GtkWindow* window_;
  WebKitWebView* view_;
  guint limit_ms_;
  gulong handler_id_ = 0;
  guint limit_source_ = 0;
  Pending* pending_ = nullptr;
  bool released_ = false;
};

}  // namespace vantrel::gui
