// Pushes host events to a web view's page through window.__vantrelEmit,
// holding them back while a document is loading (the page's host module
// installs __vantrelEmit when it runs).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <webkit/webkit.h>

#include "lib/core/command_router.h"

namespace vantrel::gui {

class PageEvents {
 public:
  explicit PageEvents(WebKitWebView* view);
  ~PageEvents();
  PageEvents(const PageEvents&) = delete;
  PageEvents& operator=(const PageEvents&) = delete;

  // Events are snapshots of state: a newer one of the same name replaces
  // one still waiting.
  void emit(const std::string& event, const json& payload);

 private:
  static void on_load_changed(WebKitWebView* view, WebKitLoadEvent load_event, gpointer self);
  void run(const std::string& event, const json& payload);

  WebKitWebView* view_;
  gulong handler_id_ = 0;
  bool page_ready_ = false;
  std::vector<std::pair<std::string, json>> waiting_;
};

}  // namespace vantrel::gui
