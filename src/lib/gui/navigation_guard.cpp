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

// Set on a view once its first page has finished loading.
constexpr const char* kShownKey = "vantrel-page-shown";

gboolean on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer) {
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
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: {
      // The app's pages never move their window to another of its pages by
      // script: once a page is shown, a navigation to one of our addresses
      // that no user action started (a framed page setting top.location,
      // a script in a note) would reload the window, again and again.
      auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
      WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
      const char* uri = request_uri_of(navigation);
      if (g_object_get_data(G_OBJECT(view), kShownKey) && action && uri && is_app_uri(uri) &&
          !webkit_navigation_action_is_user_gesture(action)) {
        std::fprintf(stderr, "Refused a navigation of the window that no user action started: %s\n", uri);
        webkit_policy_decision_ignore(decision);
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  if (event == WEBKIT_LOAD_FINISHED) g_object_set_data(G_OBJECT(view), kShownKey, GINT_TO_POINTER(1));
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
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), nullptr);
  g_signal_connect(view, "create", G_CALLBACK(on_create), nullptr);
}

}  // namespace vantrel::gui
