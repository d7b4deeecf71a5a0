#include "db/storage_commands.h"

namespace vantrel {

void register_storage_commands(CommandRouter& router, platform::ValueStore& store) {}

}  // namespace vantrel
