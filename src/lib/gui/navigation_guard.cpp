#include "lib/gui/navigation_guard.h"

#include <cstdio>

#include "lib/gui/app_origin.h"
#include "platform/process.h"

namespace vantrel::gui {
namespace {

const char* request_uri_of(WebKitNavigationPolicyDecision* decision) {
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(decision);
  WebKitURIRequest* request = action ? webkit_navigation_action_get_request(action) : nullptr;
  return request ? webkit_uri_request_get_uri(request) : nullptr;
}

void open_externally(const char* uri) {
  if (!uri || new_window_action(uri) != NewWindowAction::OpenExternally) return;
  const std::string failure = platform::open_uri(uri);
  if (!failure.empty()) std::fprintf(stderr, "Failed to open link: %s\n", failure.c_str());
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
      open_externally(request_uri_of(WEBKIT_NAVIGATION_POLICY_DECISION(decision)));
      webkit_policy_decision_ignore(decision);
      return TRUE;
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE: {
      // Navigation actions do not tell the main frame from a subframe, so
      // framed pages (embeds) are judged here: a top-level document must be
      // one of ours.
      auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
      if (webkit_response_policy_decision_is_main_frame_main_resource(response)) {
        WebKitURIRequest* request = webkit_response_policy_decision_get_request(response);
        const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
        if (!uri || !is_app_uri(uri)) {
          webkit_policy_decision_ignore(decision);
          return TRUE;
        }
      }
      return FALSE;
    }
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION:
    default:
      return FALSE;
  }
}

// A refused or unloadable top-level address (another site, "mailto:" without
// a new window) must not replace our page with WebKit's error page.
gboolean on_load_failed(WebKitWebView*, WebKitLoadEvent, gchar* failing_uri, GError*, gpointer) {
  return !failing_uri || !is_app_uri(failing_uri);
}

GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction* action, gpointer) {
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  open_externally(request ? webkit_uri_request_get_uri(request) : nullptr);
  return nullptr;
}

}  // namespace

void guard_navigation(WebKitWebView* view) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
  g_signal_connect(view, "load-failed", G_CALLBACK(on_load_failed), nullptr);
  g_signal_connect(view, "create", G_CALLBACK(on_create), nullptr);
}

}  // namespace vantrel::gui
