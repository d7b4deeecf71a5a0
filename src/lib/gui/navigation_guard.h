// Keeps a web view on the app's own pages: its top-level document never
// leaves our origin, a shown page is never replaced by a navigation no user
// action started, and links that ask for a new window go to the system's
// handler (web, mail and phone addresses only) instead of a new web view.
#pragma once

#include <webkit/webkit.h>

namespace vantrel::gui {

void guard_navigation(WebKitWebView* view);

}  // namespace vantrel::gui
