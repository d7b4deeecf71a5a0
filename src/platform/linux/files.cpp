// POSIX implementation of platform/files.h.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vantrel::platform {

namespace fs = std::filesystem;

namespace {

// Wraps a POSIX errno value as a portable std::error_code, so callers can compare it against
// std::errc values.
std::error_code os_error(int err) { return {err, std::generic_category()}; }

// Loops because write may accept fewer bytes than asked. An interrupted call (EINTR) is retried at
// the same offset, and any other failure returns at once, possibly after part of the data was
// written.
std::error_code write_all(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return os_error(errno);
    }
    done += static_cast<size_t>(n);
  }
  return {};
}

// Opens the path with the given flags only in order to fsync it. The descriptor is closed whether
// or not the fsync succeeds, and the fsync error is what gets returned.
std::error_code sync_path(const fs::path& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return os_error(errno);
  std::error_code error;
  if (::fsync(fd) != 0) error = os_error(errno);
  ::close(fd);
  return error;
}

// The rename is only durable once the folder that holds the name is synced.
std::error_code sync_folder_of(const fs::path& file) {
  fs::path folder = file.parent_path();
  // A bare file name has an empty parent, so the current folder is synced instead.
  return sync_path(folder.empty() ? fs::path(".") : folder, O_RDONLY | O_DIRECTORY);
}

// A unique, still empty temporary file beside `file`; -1 (errno set) on failure.
int make_temp_beside(const fs::path& file, std::string& temp) {
  // mkostemp replaces the six X's and creates the file exclusively, so a name already in use is
  // never taken; temp receives the final name.
  temp = file.string() + ".tmp-XXXXXX";
  return ::mkostemp(temp.data(), O_CLOEXEC);
}

std::error_code rename_into_place(const std::string& temp, const fs::path& file) {
  // When the rename fails, the temporary file is removed so no stray .tmp- file stays beside the
  // target.
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    std::error_code error = os_error(errno);
    ::unlink(temp.c_str());
    return error;
  }
  return sync_folder_of(file);
}

}  // namespace

// Reads in 64 KiB chunks until end of file and retries EINTR. content is cleared only after the
// open succeeds, so a file that cannot be opened leaves it as it was.
std::error_code read_whole_file(const fs::path& file, std::string& content) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return os_error(errno);
  content.clear();
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      return os_error(err);
    }
    if (n == 0) break;
    content.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return {};
}

std::error_code replace_file(const fs::path& file, const std::string& content, const ReplaceOptions& options) {
  mode_t mode = static_cast<mode_t>(options.new_file_mode);
  struct stat existing {};
  // An existing file keeps its permission bits, including the special bits kept by the 07777 mask.
  // A missing file gets new_file_mode, and a folder at the path is refused with EISDIR.
  if (::stat(file.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) return os_error(EISDIR);
    mode = existing.st_mode & 07777;
  }
  std::string temp;
  int fd = make_temp_beside(file, temp);
  // When the folder refuses the temporary file and the caller allows it, the file is truncated and
  // rewritten in place, so the old content is gone from the moment of the open.
  if (fd < 0 && options.in_place_if_folder_read_only && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    int direct = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (direct < 0) return os_error(errno);
    std::error_code error = write_all(direct, content);
    if (!error && ::fsync(direct) != 0) error = os_error(errno);
    if (::close(direct) != 0 && !error) error = os_error(errno);
    return error;
  }
  if (fd < 0) return os_error(errno);
  std::error_code error = write_all(fd, content);
  // fchmod runs before fsync and rename, so the file never appears under the final name with
  // mkostemp's private mode.
  if (!error && ::fchmod(fd, mode) != 0) error = os_error(errno);
  if (!error && ::fsync(fd) != 0) error = os_error(errno);
  if (::close(fd) != 0 && !error) error = os_error(errno);
  // Any failure before the rename unlinks the temporary file and leaves the target untouched.
  if (error) {
    ::unlink(temp.c_str());
    return error;
  }
  return rename_into_place(temp, file);
}

std::error_code copy_and_replace(const fs::path& from, const fs::path& to) {
  std::string temp;
  // The temporary file is made only for its unique name. copy_file then overwrites it, which is
  // why overwrite_existing is required.
  int fd = make_temp_beside(to, temp);
  if (fd < 0) return os_error(errno);
  ::close(fd);
  std::error_code error;
  fs::copy_file(from, temp, fs::copy_options::overwrite_existing, error);
  if (!error) error = sync_path(temp, O_RDONLY);
  if (error) {
    ::unlink(temp.c_str());
    return error;
  }
  return rename_into_place(temp, to);
}

}  // namespace vantrel::platform
