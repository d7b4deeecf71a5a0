/*
 * Provides register_legacy_commands, which adds no commands to the router.
 */
#include "lib/core/legacy_commands.h"

namespace vantrel {

void register_legacy_commands(CommandRouter& router) {}

}  // namespace vantrel
