#include "lib/core/config_commands.h"

namespace vantrel {

void register_config_commands(CommandRouter& router, platform::ValueStore& store) {}

std::optional<StoredWindowSize> load_window_size(platform::ValueStore& store) { return std::nullopt; }

}  // namespace vantrel
