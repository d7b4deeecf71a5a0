#include "platform/process.h"

namespace vantrel::platform {

std::string spawn_detached(const std::vector<std::string>& argv) { return "not implemented yet"; }
std::string open_folder(const std::string& path) { return spawn_detached({"xdg-open", path}); }
std::string open_uri(const std::string& uri) { return spawn_detached({"xdg-open", uri}); }

}  // namespace vantrel::platform
