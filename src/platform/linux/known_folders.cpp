#include "platform/known_folders.h"

namespace vantrel::platform {

std::optional<std::filesystem::path> documents_folder() { return std::nullopt; }
std::optional<std::filesystem::path> home_folder() { return std::nullopt; }

}  // namespace vantrel::platform
