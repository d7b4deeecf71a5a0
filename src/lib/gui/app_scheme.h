// Serves the UI files compiled into the executable under vantrel://app/ to
// every web view of the process; nothing is read from disk.
#pragma once

#include <string>

#include <webkit/webkit.h>

#include "lib/core/assets.h"

namespace vantrel::gui {

// A web context whose vantrel: scheme answers from `assets` (which must
// outlive the context) with `content_security_policy` on every response.
// The scheme is registered as secure and CORS-enabled so module scripts,
// dynamic import() and fetch() work on it.
WebKitWebContext* create_app_web_context(AssetTable assets,
                                         std::string content_security_policy = vantrel::kContentSecurityPolicy);

}  // namespace vantrel::gui
