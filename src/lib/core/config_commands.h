// load_config, save_config, save_window_size, load_window_size.
#pragma once

#include <optional>

#include "lib/core/command_router.h"
#include "platform/value_store.h"

namespace vantrel {

void register_config_commands(CommandRouter& router, platform::ValueStore& store);

struct StoredWindowSize {
  double width;
  double height;
};
// The stored main window size, or nullopt; never fails.
std::optional<StoredWindowSize> load_window_size(platform::ValueStore& store);

}  // namespace vantrel
