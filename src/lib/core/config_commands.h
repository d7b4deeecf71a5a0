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
// The stored main window size, or nullopt; never fails. Does not create the key.
std::optional<StoredWindowSize> load_window_size(platform::ValueStore& store);

// The command bodies, callable without the router (get_storage_path loads the
// configuration the same way load_config does).
CallResult load_config(platform::ValueStore& store);
// `config` must already have passed the command layer's AppConfig check.
CallResult save_config(platform::ValueStore& store, const json& config);
CallResult save_window_size(platform::ValueStore& store, double width, double height);

}  // namespace vantrel
