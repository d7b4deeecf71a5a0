// The updater settings fixed when the program is built: the manifest address
// and the public key (CMake cache variables VANTREL_UPDATE_ENDPOINT and
// VANTREL_UPDATE_PUBLIC_KEY, handed to this file alone as definitions).
#include "lib/core/updater/manifest.h"
#include "lib/core/updater/updater_service.h"
#include "platform/update_install.h"

#ifndef VANTREL_UPDATE_ENDPOINT
#define VANTREL_UPDATE_ENDPOINT ""
#endif
#ifndef VANTREL_UPDATE_PUBLIC_KEY
#define VANTREL_UPDATE_PUBLIC_KEY ""
#endif

namespace vantrel::updater {

UpdaterSettings build_updater_settings(const std::string& running_version) {
  UpdaterSettings settings;
  settings.endpoint = VANTREL_UPDATE_ENDPOINT;
  settings.public_key = VANTREL_UPDATE_PUBLIC_KEY;
  settings.platform = platform_key();
  settings.current_version = running_version;
  settings.program = platform::installed_program();
  return settings;
}

}  // namespace vantrel::updater
