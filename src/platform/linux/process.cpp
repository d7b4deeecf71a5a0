#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

extern char** environ;

namespace vantrel::platform {

namespace {

// Owns the posix_spawn attribute objects for one call.
struct SpawnSetup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
};

}  // namespace

std::string spawn_detached(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return "no program given";
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  SpawnSetup setup;
  // The child gets no input and none of our descriptors besides its output:
  // a file manager that outlives us must not hold our listening socket or
  // database files open.
  posix_spawn_file_actions_addopen(&setup.actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addclosefrom_np(&setup.actions, 3);
  // Its own session (so a terminal's Ctrl-C for us does not reach it), default
  // signal handling and an empty signal mask whatever our threads block.
  sigset_t empty, defaults;
  sigemptyset(&empty);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGCHLD);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGTERM);
  posix_spawnattr_setsigmask(&setup.attributes, &empty);
  posix_spawnattr_setsigdefault(&setup.attributes, &defaults);
  posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t pid = 0;
  int err = posix_spawnp(&pid, args[0], &setup.actions, &setup.attributes, args.data(), environ);
  if (err != 0) return std::strerror(err);

  // We never wait for the program, but someone must collect its exit status
  // or it stays behind as a zombie for as long as we run.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return {};
}

std::string open_folder(const std::string& path) {
  // A path that begins with "-" would be read as an option by xdg-open.
  std::string target = !path.empty() && path[0] == '-' ? "./" + path : path;
  return spawn_detached({"xdg-open", target});
}

std::string open_uri(const std::string& uri) { return spawn_detached({"xdg-open", uri}); }

std::string restart_self(const std::string& program, const std::vector<std::string>& argv) {
  std::vector<std::string> args = argv.empty() ? std::vector<std::string>{"vantrel"} : argv;
  std::vector<char*> raw;
  raw.reserve(args.size() + 1);
  for (auto& a : args) raw.push_back(a.data());
  raw.push_back(nullptr);
  std::fflush(stdout);
  // The new image must not inherit our sockets and database handles.
  ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
  ::execv(program.c_str(), raw.data());
  return std::strerror(errno);
}

}  // namespace vantrel::platform
