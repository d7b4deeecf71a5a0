// A seam at start-up for programs built from the same main(): the shipped
// executable installs nothing; the smoke-test build installs its probes.
#pragma once

#include "lib/gui/native_app.h"

namespace vantrel {

void install_start_hooks(NativeAppOptions& options);

}  // namespace vantrel
