// save_app_data, load_app_data, migrate_json_to_sqlite: the data file of the
// versions before the database, kept so that old callers get answers.
#pragma once

#include <string>

#include "lib/core/command_router.h"

namespace vantrel {

void register_legacy_commands(CommandRouter& router);

CallResult save_app_data(const std::string& data);
CallResult load_app_data();

}  // namespace vantrel
