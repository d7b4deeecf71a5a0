// The whole command table: the program's 18 commands and the platform
// services, built over the windowing backends of the running mode.
#pragma once

#include <memory>

#include "lib/core/command_router.h"
#include "lib/core/sql_service.h"
#include "lib/core/updater/updater_service.h"
#include "lib/core/window_manager.h"
#include "platform/value_store.h"

namespace vantrel {

class HostCommands {
 public:
  HostCommands(WindowManager& windows, Dialogs& dialogs, std::unique_ptr<platform::ValueStore> store);
  const CommandRouter& router() const { return router_; }
  SqlService& sql() { return sql_; }
  platform::ValueStore& store() { return *store_; }

 private:
  std::unique_ptr<platform::ValueStore> store_;
  SqlService sql_;
  CommandRouter router_;
  updater::UpdaterService updater_;
};

}  // namespace vantrel
