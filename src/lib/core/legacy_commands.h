// save_app_data, load_app_data, migrate_json_to_sqlite.
#pragma once

#include "lib/core/command_router.h"

namespace vantrel {

void register_legacy_commands(CommandRouter& router);

}  // namespace vantrel
