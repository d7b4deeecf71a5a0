// Connects the pages of one web view to the command router: calls arrive as
// {cmd, args} and are answered with {ok: value} or {error: text}.
#pragma once

#include <memory>
#include <string>

#include <webkit/webkit.h>

#include "lib/core/command_router.h"
#include "lib/gui/page_events.h"

namespace vantrel::gui {

class PageBridge {
 public:
  // Installs the bridge scripts and the "ipc" handler on `content` (the web
  // view's own user content manager). Calls are dispatched as coming from
  // the window `label` over the native transport.
  PageBridge(WebKitUserContentManager* content, std::string label, const CommandRouter& router);
  ~PageBridge();
  PageBridge(const PageBridge&) = delete;
  PageBridge& operator=(const PageBridge&) = delete;

  // The view whose top-level document must be ours for a call to go through,
  // and where commands send events for their caller (progress of a
  // download); events after the window is gone are dropped.
  void attach(WebKitWebView* view, std::weak_ptr<PageEvents> events) {
    view_ = view;
    events_ = std::move(events);
  }

 private:
  static gboolean on_message(WebKitUserContentManager* content, JSCValue* message, WebKitScriptMessageReply* reply,
                             gpointer self);
  void handle(JSCValue* message, WebKitScriptMessageReply* reply);

  WebKitUserContentManager* content_;
  WebKitWebView* view_ = nullptr;
  std::weak_ptr<PageEvents> events_;
  std::string label_;
  const CommandRouter& router_;
  gulong handler_id_ = 0;
};

}  // namespace vantrel::gui
