/*
 * Reads and writes whole files with plain POSIX calls, returning an empty string on success and
 * strerror text on failure. Reads loop in 64 KiB chunks; writes truncate first and loop until
 * every byte is written, retrying EINTR.
 */
#include "platform/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vantrel::platform {

std::string read_whole_file(const std::filesystem::path& file, std::string& content) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  content.clear();
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      return std::strerror(err);
    }
    if (n == 0) break;
    content.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return {};
}

std::string write_whole_file(const std::filesystem::path& file, const std::string& content) {
  // A new file gets mode 0644 before the umask, and an existing file keeps its mode. The old
  // content is gone as soon as this open succeeds.
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return std::strerror(errno);
  size_t done = 0;
  while (done < content.size()) {
    ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      return std::strerror(err);
    }
    done += static_cast<size_t>(n);
  }
  // The close result is checked because a write error can surface only there.
  if (::close(fd) != 0) return std::strerror(errno);
  return {};
}

}  // namespace vantrel::platform
