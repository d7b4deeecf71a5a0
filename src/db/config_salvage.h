// After a damaged configuration file was set aside: where are the user's notes?
// The damaged file usually still names the storage folder (a cut-off or
// half-written file keeps its first values), and a folder that still holds a
// database is kept in use rather than silently swapped for the default one.
#pragma once

#include <optional>
#include <string>

#include "lib/core/command_router.h"
#include "platform/value_store.h"

namespace vantrel {

// The storage location text a damaged store file names, read without
// trusting the file's shape: {"StorageLocation": {..., "value": "<text>"}}
// anywhere in the text. nullopt when none can be read.
std::optional<std::string> storage_location_in_damaged_text(const std::string& text);

// null when no configuration file was set aside; else
//   {"damagedFile": where the damaged file is kept, "reason": why it was unreadable,
//    "storage": "kept" | "default" | "unknown",
//    "storageLocation": the location text in use with "kept", else null,
//    "storageFolder": the folder the notes are read from ("kept": that one;
//                     otherwise the default folder),
//    "namedFolder": the folder the damaged file named, or null when none could be read,
//    "chosen": true when the folder in use was chosen by the user since}
// "kept": the named folder holds a database (or is the default folder) and
//   the configuration names it again, so every window and later start use
//   it; or the user has chosen a folder since ("chosen").
// "default": no such folder, but the default folder holds a database; the
//   notes may be elsewhere, so nothing is to be created.
// "unknown": neither: the user's database is elsewhere and unknown. The
//   configuration then names the damaged file, and every later start asks
//   again until a folder is chosen or the default folder holds a database.
// What the damaged file told is decided once per process; only the user's
// later choice changes the answer.
CallResult config_reset_notice(platform::ValueStore& store);

void register_config_salvage_command(CommandRouter& router, platform::ValueStore& store);

}  // namespace vantrel
