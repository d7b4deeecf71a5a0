// The updater service: `updater.check` asks the update server whether a newer
// release exists; `updater.downloadAndInstall` downloads the offered
// installer, checks its signature against the built-in key and installs it,
// reporting "Started", "Progress" and "Finished" to the calling page.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "lib/core/command_router.h"
#include "lib/core/updater/https_get.h"

namespace vantrel::updater {

struct UpdaterSettings {
  std::string endpoint;           // https address of latest.json
  std::string public_key;         // base64 of the minisign public key file
  std::string platform;           // manifest key of this build ("linux-x86_64")
  std::string current_version;    // the running version
  std::filesystem::path program;  // the installed program an update replaces
  TlsTrust trust;                 // default: the system's certificate authorities
};

// The settings of this build: address and key from the build configuration,
// the running program's own path.
UpdaterSettings build_updater_settings(const std::string& running_version);

// Name of the page event that carries download progress. Its payload is
// {"event": "Started", "data": {"contentLength": n}} (length absent when the
// server announced none), {"event": "Progress", "data": {"chunkLength": n}}
// or {"event": "Finished"}.
inline constexpr const char* kDownloadEvent = "updater.download";

// The signed comment of an installer names the release it belongs to, so a
// validly signed older installer cannot be served under a newer version:
// it must hold the words "version:<offered version>" and "platform:<key>".
// Returns an empty string when it does.
std::string check_release_binding(const std::string& trusted_comment, const std::string& version,
                                  const std::string& platform);

class UpdaterService {
 public:
  explicit UpdaterService(UpdaterSettings settings);
  // Waits for a check or download still running.
  ~UpdaterService();
  UpdaterService(const UpdaterService&) = delete;
  UpdaterService& operator=(const UpdaterService&) = delete;

  void register_commands(CommandRouter& router);

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace vantrel::updater
