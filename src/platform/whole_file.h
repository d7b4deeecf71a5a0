// Reading and writing whole files, reporting the system's reason on failure.
#pragma once

#include <filesystem>
#include <string>

namespace vantrel::platform {

// Empty string on success, else the reason ("No such file or directory", ...).
std::string read_whole_file(const std::filesystem::path& file, std::string& content);
// Creates or truncates the file and writes `content` as all of it.
std::string write_whole_file(const std::filesystem::path& file, const std::string& content);

}  // namespace vantrel::platform
