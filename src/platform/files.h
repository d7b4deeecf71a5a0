// Whole files: reading them, and replacing them so that a crash or a failed
// write never leaves a half-written file. Every function answers with an
// empty error_code on success, else the system's error (message() is the
// reason, value() the errno).
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace vantrel::platform {

// "" for success, else the reason; for callers that report failures as text.
inline std::string error_text(const std::error_code& error) { return error ? error.message() : std::string(); }

std::error_code read_whole_file(const std::filesystem::path& file, std::string& content);

struct ReplaceOptions {
  // Permission bits of a file that did not exist; an existing file keeps its own.
  unsigned new_file_mode = 0644;
  // A writable file in a folder we may not add to (so no temporary file can
  // sit beside it) is rewritten in place instead; that write is not crash-safe.
  bool in_place_if_folder_read_only = false;
};

// Writes `content` to a temporary file beside `file`, flushes it to disk,
// renames it over `file` and flushes the folder: after success the new
// content survives a crash, after a failure the old file is still whole.
std::error_code replace_file(const std::filesystem::path& file, const std::string& content,
                             const ReplaceOptions& options = {});

// The same for a copy of the file `from` (copied by the system, not read into
// memory), keeping `from`'s permission bits.
std::error_code copy_and_replace(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace vantrel::platform
