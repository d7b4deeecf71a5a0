#include "lib/core/file_commands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "lib/core/log.h"

namespace vantrel {

namespace fs = std::filesystem;

namespace {

std::string os_reason(int error) { return std::string(std::strerror(error)) + " (os error " + std::to_string(error) + ")"; }

bool is_valid_utf8(const std::string& s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  std::size_t i = 0, n = s.size();
  while (i < n) {
    unsigned char c = p[i];
    if (c < 0x80) { ++i; continue; }
    std::size_t len;
    uint32_t cp;
    if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
    else return false;
    if (i + len > n) return false;
    for (std::size_t k = 1; k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
        cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += len;
  }
  return true;
}

// Reads the whole file; an empty string on success, else the reason.
std::string read_all(const std::string& path, std::string& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return os_reason(errno);
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      int error = errno;
      ::close(fd);
      return os_reason(error);
    }
    if (got == 0) break;
    out.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return {};
}

std::string write_all(int fd, const std::string& contents) {
  std::size_t done = 0;
  while (done < contents.size()) {
    ssize_t put = ::write(fd, contents.data() + done, contents.size() - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      return os_reason(errno);
    }
    done += static_cast<std::size_t>(put);
  }
  if (::fsync(fd) != 0) return os_reason(errno);
  return {};
}

// Writes next to the target and renames over it, so a failed write (full
// disk, say) leaves the old file intact instead of a truncated one.
std::string replace_file(const fs::path& target, const std::string& contents) {
  mode_t mode = 0644;
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) return os_reason(EISDIR);
    mode = existing.st_mode & 07777;
  }
  std::string temp = target.string() + ".vantrel-XXXXXX";
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    // A writable file in a folder we may not add to: write it in place.
    int direct = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (direct < 0) return os_reason(errno);
    std::string problem = write_all(direct, contents);
    if (::close(direct) != 0 && problem.empty()) problem = os_reason(errno);
    return problem;
  }
  if (fd < 0) return os_reason(errno);
  std::string problem = write_all(fd, contents);
  if (problem.empty() && ::fchmod(fd, mode) != 0) problem = os_reason(errno);
  if (::close(fd) != 0 && problem.empty()) problem = os_reason(errno);
  if (problem.empty() && ::rename(temp.c_str(), target.c_str()) != 0) problem = os_reason(errno);
  if (!problem.empty()) ::unlink(temp.c_str());
  return problem;
}

}  // namespace

CallResult read_text_file(const std::string& path) {
  std::error_code ec;
  fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) return CallResult::failure("File does not exist");
  std::string text;
  std::string problem = read_all(path, text);
  if (!problem.empty()) return CallResult::failure("Failed to read file: " + problem);
  if (!is_valid_utf8(text)) return CallResult::failure("Failed to read file: stream did not contain valid UTF-8");
  log_line("File read from: " + quote_path(path));
  return CallResult::success(std::move(text));
}

CallResult write_text_file(const std::string& path, const std::string& contents) {
  fs::path target(path);
  std::error_code ec;
  // Write through a link to the file it names rather than replacing the link.
  if (fs::is_symlink(target, ec)) {
    fs::path resolved = fs::weakly_canonical(target, ec);
    if (!ec) target = resolved;
  }
  fs::path parent = target.parent_path();
  if (!parent.empty()) {
    ec.clear();
    fs::create_directories(parent, ec);
    if (ec) return CallResult::failure("Failed to create directory: " + ec.message());
  }
  std::string problem = replace_file(target, contents);
  if (!problem.empty()) return CallResult::failure("Failed to write file: " + problem);
  log_line("File written to: " + quote_path(path));
  return CallResult::success();
}

void register_file_commands(CommandRouter& router) {
  router.add({"read_file", {{"path", ArgKind::Text}}, Access::Everyone,
              [](const json& args, const CallContext&, Reply reply) {
                reply(read_text_file(args["path"].get<std::string>()));
              }});
  router.add({"write_file", {{"path", ArgKind::Text}, {"contents", ArgKind::AnyText}}, Access::Everyone,
              [](const json& args, const CallContext&, Reply reply) {
                reply(write_text_file(args["path"].get<std::string>(), args["contents"].get<std::string>()));
              }});
}

}  // namespace vantrel
