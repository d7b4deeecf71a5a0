// The user's well-known folders. nullopt when the system cannot report one.
#pragma once

#include <filesystem>
#include <optional>

namespace vantrel::platform {

std::optional<std::filesystem::path> documents_folder();
std::optional<std::filesystem::path> home_folder();

}  // namespace vantrel::platform
