// get_database_path, get_storage_path, move_database, open_in_explorer.
#pragma once

#include "lib/core/command_router.h"
#include "platform/value_store.h"

namespace vantrel {

void register_storage_commands(CommandRouter& router, platform::ValueStore& store);

}  // namespace vantrel
