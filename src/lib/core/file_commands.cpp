/*
 * Implements read_file and write_file over the local file system, returning failures as text
 * rather than throwing. Reading refuses missing files, regular files above kMaxReadFileBytes and
 * contents that are not valid UTF-8. Writing follows a symbolic link, creates missing parent
 * folders and replaces the file through platform::replace_file.
 */
#include "lib/core/file_commands.h"

#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/utf8.h"

namespace vantrel {

namespace fs = std::filesystem;

namespace {

// The reason as the file commands have always worded it.
std::string os_reason(const std::error_code& error) {
  return error.message() + " (os error " + std::to_string(error.value()) + ")";
}

}  // namespace

CallResult read_text_file(const std::string& path) {
  std::error_code ec;
  fs::file_status status = fs::status(path, ec);
  // A status error and a nonexistent path give the same answer.
  if (ec || !fs::exists(status)) return CallResult::failure("File does not exist");
  // The size limit applies only to regular files and is checked before reading; other kinds go
  // straight to the read.
  if (fs::is_regular_file(status)) {
    std::uintmax_t size = fs::file_size(path, ec);
    // Shifting by 20 gives whole megabytes, rounded down.
    if (!ec && size > kMaxReadFileBytes)
      return CallResult::failure("Failed to read file: the file is larger than " +
                                 std::to_string(kMaxReadFileBytes >> 20) + " MB");
  }
  std::string text;
  std::error_code problem = platform::read_whole_file(path, text);
  if (problem) return CallResult::failure("Failed to read file: " + os_reason(problem));
  if (!platform::is_valid_utf8(text))
    return CallResult::failure("Failed to read file: stream did not contain valid UTF-8");
  log_line("File read from: " + quote_path(path));
  return CallResult::success(std::move(text));
}

CallResult write_text_file(const std::string& path, const std::string& contents) {
  fs::path target(path);
  std::error_code ec;
  // Write through a link to the file it names rather than replacing the link.
  if (fs::is_symlink(target, ec)) {
    // If the link cannot be resolved, the link path itself is written.
    fs::path resolved = fs::weakly_canonical(target, ec);
    if (!ec) target = resolved;
  }
  fs::path parent = target.parent_path();
  // A bare file name has an empty parent, so the directory step is skipped.
  if (!parent.empty()) {
    ec.clear();
    fs::create_directories(parent, ec);
    if (ec) return CallResult::failure("Failed to create directory: " + ec.message());
  }
  std::error_code problem = platform::replace_file(target, contents, {0644, true});
  if (problem) return CallResult::failure("Failed to write file: " + os_reason(problem));
  // The log shows the path as given, not the resolved link target.
  log_line("File written to: " + quote_path(path));
  return CallResult::success();
}

void register_file_commands(CommandRouter& router) {
  router.add(
      {"read_file", {{"path", ArgKind::Text}}, Access::Everyone, [](const json& args, const CallContext&, Reply reply) {
         reply(read_text_file(args["path"].get<std::string>()));
       }});
  router.add({"write_file",
              {{"path", ArgKind::Text}, {"contents", ArgKind::AnyText}},
              Access::Everyone,
              [](const json& args, const CallContext&, Reply reply) {
                reply(write_text_file(args["path"].get<std::string>(), args["contents"].get<std::string>()));
              }});
}

}  // namespace vantrel
