// The shipped executable has no start-up hooks.
#include "start_hooks.h"

namespace vantrel {

void install_start_hooks(NativeAppOptions&) {}

}  // namespace vantrel
