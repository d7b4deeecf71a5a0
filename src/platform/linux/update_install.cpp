// Linux installer: unpack the signed archive beside the program, then rename
// the new program over the old one. Running copies keep their old file open;
// the next start (or a restart) runs the new one.
#include "platform/update_install.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace vantrel::platform {

namespace fs = std::filesystem;

namespace {

// Name start of the staging folders; remove_leftovers deletes any folder beside the program whose
// name begins with it.
constexpr const char* kStagingPrefix = ".vantrel-update-";

// Reports failure as text. errno is saved before close, which could change it.
std::string sync_path(const fs::path& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  int rc = ::fsync(fd);
  int err = errno;
  ::close(fd);
  return rc == 0 ? std::string() : std::strerror(err);
}

// Runs tar without a shell and waits for it.
std::string unpack(const fs::path& archive, const fs::path& into, const std::string& member) {
  // --no-same-owner and --no-same-permissions keep tar from applying the archive's owner and mode.
  // "--" stops the member name from being read as an option, and only that one member is
  // extracted.
  std::vector<std::string> args = {
      "tar", "-xzf", archive.string(), "-C", into.string(), "--no-same-owner", "--no-same-permissions", "--", member};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  gchar* err_text = nullptr;
  gint status = 0;
  GError* error = nullptr;
  // Searches PATH for tar, discards its standard output, captures its standard error into err_text
  // and waits for it to exit.
  bool ran = g_spawn_sync(nullptr, argv.data(), nullptr, GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL),
                          nullptr, nullptr, nullptr, &err_text, &status, &error);
  std::string problem;
  if (!ran) {
    problem = std::string("could not run tar: ") + error->message;
    g_error_free(error);
  } else if (!g_spawn_check_wait_status(status, nullptr)) {
    std::string detail = err_text ? g_strstrip(err_text) : "";
    problem = "the update archive could not be unpacked" + (detail.empty() ? "" : ": " + detail);
  }
  g_free(err_text);
  return problem;
}

// Removes staging folders that an interrupted install left behind.
void remove_leftovers(const fs::path& folder) {
  std::error_code ec;
  // Errors while listing or removing are ignored, so leftover cleanup never stops an install.
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.path().filename().string().rfind(kStagingPrefix, 0) == 0 && entry.is_directory(ec))
      fs::remove_all(entry.path(), ec);
  }
}

}  // namespace

// An empty path means the /proc/self/exe link could not be read.
fs::path installed_program() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self;
}

std::string install_update(const fs::path& installer, const fs::path& program) {
  struct stat current {};
  // lstat rather than stat, so a program path that is a symlink is refused instead of having its
  // link replaced by a file.
  if (::lstat(program.c_str(), &current) != 0 || !S_ISREG(current.st_mode))
    return "the installed program is not a regular file: " + program.string();
  const fs::path folder = program.parent_path();
  // The final rename replaces the folder entry, so write permission on the folder is what it
  // needs.
  if (::access(folder.c_str(), W_OK) != 0) return "no permission to replace the program in " + folder.string();
  remove_leftovers(folder);

  // Staging beside the program keeps the final rename on one file system.
  std::string pattern = (folder / (std::string(kStagingPrefix) + "XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) return std::string("could not make a staging folder: ") + std::strerror(errno);
  const fs::path staging = pattern;
  // Every failure after mkdtemp returns through fail, which deletes the staging folder and passes
  // the reason on.
  auto fail = [&staging](std::string why) {
    std::error_code ec;
    fs::remove_all(staging, ec);
    return why;
  };

  const std::string name = program.filename().string();
  if (auto problem = unpack(installer, staging, name); !problem.empty()) return fail(problem);
  const fs::path fresh = staging / name;
  struct stat unpacked {};
  // An empty or non-regular member, such as a symlink or folder in the archive, is rejected before
  // it can replace the program.
  if (::lstat(fresh.c_str(), &unpacked) != 0 || !S_ISREG(unpacked.st_mode) || unpacked.st_size == 0)
    return fail("the update archive holds no program named " + name);
  // The new program takes the old program's mode bits without setuid and setgid.
  if (::chmod(fresh.c_str(), current.st_mode & 07777 & ~S_ISUID & ~S_ISGID) != 0)
    return fail(std::string("could not set the new program's permissions: ") + std::strerror(errno));
  if (auto problem = sync_path(fresh, O_RDONLY); !problem.empty())
    return fail("could not write the new program: " + problem);

  // A rename within one file system swaps the name in one step; processes already running keep the
  // old file.
  if (::rename(fresh.c_str(), program.c_str()) != 0)
    return fail(std::string("could not put the new program in place: ") + std::strerror(errno));
  // The folder sync result is ignored because the rename has already taken effect.
  sync_path(folder, O_RDONLY | O_DIRECTORY);
  // Called only to remove the now emptied staging folder; its empty result is discarded.
  fail({});
  return {};
}

}  // namespace vantrel::platform
