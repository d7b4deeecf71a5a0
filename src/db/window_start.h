// window_start: what a window needs before it can read its records, in one
// answer: the configuration, where its database file is, and that database
// opened. An editor window otherwise waits for three answers in a row.
#pragma once

#include "lib/core/command_router.h"
#include "lib/core/sql_service.h"
#include "platform/value_store.h"

namespace vantrel {

// Result: {"config": <load_config's record>, "databasePath": <get_database_path
// of the configured storage location>, "db": <sql.load's connection text>}.
// Fails with the text of the first step that failed.
CallResult window_start(platform::ValueStore& store, SqlService& sql);

// window_start (app windows only, like the SQL service it opens).
void register_window_start_command(CommandRouter& router, platform::ValueStore& store, SqlService& sql);

}  // namespace vantrel
