// get_database_path, get_storage_path, move_database, open_in_explorer.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "lib/core/command_router.h"
#include "platform/value_store.h"

namespace vantrel {

// Tells whether any window still has a database open. A copy taken while
// someone can still write the file would miss those writes, and they would
// go on into the deleted original.
using DatabaseInUse = std::function<bool()>;

void register_storage_commands(CommandRouter& router, platform::ValueStore& store, DatabaseInUse in_use = {});

// The command bodies, callable without the router.
CallResult get_database_path(const std::optional<std::string>& storage_location);
CallResult get_storage_path(platform::ValueStore& store);
CallResult move_database(const std::optional<std::string>& old_location,
                         const std::optional<std::string>& new_location);
CallResult open_in_explorer(const std::string& path);

}  // namespace vantrel
