// Update checks and installs run on worker threads (network and disk), and
// hand their answers and progress events back to the event loop thread.
#include "lib/core/updater/updater_service.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "lib/core/system_services.h"
#include "lib/core/updater/manifest.h"
#include "lib/core/updater/minisign.h"
#include "lib/core/updater/version.h"
#include "platform/log.h"
#include "platform/update_install.h"

namespace vantrel::updater {

namespace fs = std::filesystem;

namespace {

// Runs update checks and installs on worker threads and hands replies and download events back to
// the GLib default main context through idle sources. A check validates the build settings,
// fetches and parses the manifest, and, when the offered version is newer, stores the offer under
// a numeric handle for the page. An install takes such a handle and streams the installer into a
// temporary folder while hashing it and reporting progress. It then verifies the signature and its
// version and platform binding, and only after that installs the program and points the restart at
// it. One mutex guards the offers, the handle counter, the installing flag and the thread list.
constexpr std::uint64_t kManifestLimit = 1 << 20;
// 2 << 30 bytes is 2 GiB, the most an installer download may be; the manifest above is held to 1
// << 20 bytes, or 1 MiB.
constexpr std::uint64_t kInstallerLimit = std::uint64_t(2) << 30;
// Pieces are gathered up to this size or age before a "Progress" event, so
// the page redraws a few times a second rather than once per network read.
constexpr std::uint64_t kProgressBytes = 256 * 1024;
constexpr auto kProgressInterval = std::chrono::milliseconds(100);

// Runs `task` on the default main context's loop thread. An idle source is
// always dispatched by the thread iterating the context, never by us.
void on_loop(std::function<void()> task) {
  // The task is moved to the heap because the callback runs later on another thread. The destroy
  // notify deletes it once the source is removed after its single run.
  auto* boxed = new std::function<void()>(std::move(task));
  GSource* source = g_idle_source_new();
  g_source_set_priority(source, G_PRIORITY_DEFAULT);
  g_source_set_callback(
      source,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      boxed, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
  g_source_attach(source, nullptr);
  g_source_unref(source);
}

using Emit = std::function<void(const std::string&, const json&)>;

void send_event(const Emit& emit, json payload) {
  if (!emit) return;
  // The payload is moved into the closure and emit is copied, so both survive until the loop runs
  // it.
  on_loop([emit, payload = std::move(payload)] { emit(kDownloadEvent, payload); });
}

// A private folder for one download; removed with everything in it.
struct DownloadFolder {
  fs::path path;
  DownloadFolder() {
    GError* error = nullptr;
    // Creates a new folder in the system temporary directory, with XXXXXX replaced by a unique
    // name. On failure, path stays empty, and callers check for that.
    gchar* made = g_dir_make_tmp("vantrel-update-XXXXXX", &error);
    if (made) {
      path = made;
      g_free(made);
    } else {
      g_error_free(error);
    }
  }
  ~DownloadFolder() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
};

}  // namespace

std::string check_release_binding(const std::string& trusted_comment, const std::string& version,
                                  const std::string& platform) {
  std::istringstream words(trusted_comment);
  std::string word, signed_version, signed_platform;
  // Splits the comment into whitespace-separated words. A later occurrence overrides an earlier
  // one, and a missing word leaves the value empty. For example, "version:1.4.0
  // platform:linux-x86_64" checked against "1.4.0" and "linux-x86_64" returns an empty string.
  while (words >> word) {
    if (word.rfind("version:", 0) == 0)
      signed_version = word.substr(8);
    else if (word.rfind("platform:", 0) == 0)
      signed_platform = word.substr(9);
  }
  if (signed_version != version)
    return "the installer is signed for version \"" + signed_version + "\", not the offered " + version;
  if (signed_platform != platform)
    return "the installer is signed for platform \"" + signed_platform + "\", not " + platform;
  return {};
}

struct UpdaterService::State {
  UpdaterSettings settings;
  std::mutex mutex;
  // Each newer release found by check adds an entry under a fresh handle; nothing in this file
  // removes one.
  std::map<long long, Offer> offers;  // by the handle given to the page
  long long next_handle = 1;
  bool installing = false;
  std::atomic<bool> stopping{false};  // the program is ending: abandon a download
  std::vector<std::thread> workers;

  // Starts `work` on its own thread; threads are joined when the service goes.
  void start(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(mutex);
    workers.emplace_back(std::move(work));
  }

  std::string check(json& answer) {
    if (!is_https_address(settings.endpoint)) return "the update address is not an https address";
    if (settings.public_key.empty()) return "this build has no update signing key";
    if (auto key = parse_public_key(settings.public_key); std::holds_alternative<std::string>(key))
      return std::get<std::string>(key);
    auto running = parse_version(settings.current_version);
    if (!running) return "the running version is not a version number";

    std::string body;
    if (auto problem = https_get_text(settings.endpoint, settings.trust, kManifestLimit, body); !problem.empty())
      return problem;
    auto parsed = parse_manifest(body, settings.platform);
    if (auto* problem = std::get_if<std::string>(&parsed)) return *problem;
    Offer offer = std::get<Offer>(parsed);
    // parse_manifest has already parsed the offered version, so this dereference has a value. An
    // equal or older release answers JSON null with no problem.
    if (compare_versions(*parse_version(offer.version), *running) <= 0) {
      answer = nullptr;
      return {};
    }
    long long handle;
    {
      std::lock_guard<std::mutex> lock(mutex);
      handle = next_handle++;
      offers[handle] = offer;
    }
    answer = json{{"rid", handle},
                  {"version", offer.version},
                  {"currentVersion", settings.current_version},
                  {"notes", offer.notes.empty() ? json(nullptr) : json(offer.notes)},
                  {"date", offer.pub_date.empty() ? json(nullptr) : json(offer.pub_date)}};
    return {};
  }

  std::string download_and_install(const Offer& offer, const Emit& emit) {
    auto key = parse_public_key(settings.public_key);
    if (auto* problem = std::get_if<std::string>(&key)) return *problem;
    DownloadFolder folder;
    if (folder.path.empty()) return "could not make a download folder";
    const fs::path installer = folder.path / "installer";
    // The "e" mode flag, a glibc extension, opens the file close-on-exec so that child processes
    // do not inherit it.
    FILE* out = std::fopen(installer.c_str(), "wbe");
    if (!out) return "could not write the download";

    FileDigest digest;
    std::uint64_t unreported = 0;
    auto last_report = std::chrono::steady_clock::now();
    auto report = [&] {
      if (unreported == 0) return;
      send_event(emit, {{"event", "Progress"}, {"data", {{"chunkLength", unreported}}}});
      unreported = 0;
      last_report = std::chrono::steady_clock::now();
    };
    bool write_failed = false;
    Receiver receiver;
    receiver.started = [&](std::optional<std::uint64_t> length) {
      json data = json::object();
      if (length) data["contentLength"] = *length;
      send_event(emit, {{"event", "Started"}, {"data", data}});
    };
    receiver.piece = [&](const char* data, size_t size) {
      // stopping is set by the destructor; returning false makes https_get stop and report that
      // the download was stopped.
      if (stopping) return false;
      if (std::fwrite(data, 1, size, out) != size) {
        write_failed = true;
        return false;
      }
      // Hashing only after a full write keeps the digest over exactly the bytes on disk.
      digest.update(data, size);
      unreported += size;
      // For example, with 16 KiB reads arriving quickly, a report goes out every 16 pieces; on a
      // slow link, the 100 ms age limit sends smaller reports.
      if (unreported >= kProgressBytes || std::chrono::steady_clock::now() - last_report >= kProgressInterval) report();
      return true;
    };
    std::string problem = https_get(offer.url, settings.trust, kInstallerLimit, receiver);
    bool closed = std::fclose(out) == 0;
    // A write failure outranks the network reason, and a failed close counts only when the
    // download itself succeeded.
    if (write_failed || (problem.empty() && !closed)) return "could not write the download";
    if (!problem.empty()) return problem;
    // Flushes the bytes not yet reported so the Progress totals add up before Finished. Finished
    // marks the end of the download, not of the install.
    report();
    send_event(emit, {{"event", "Finished"}});

    auto verified = verify_signature(std::get<PublicKey>(key), offer.signature, digest.finish());
    if (auto* refused = std::get_if<std::string>(&verified)) return "signature check failed: " + *refused;
    if (auto unbound =
            check_release_binding(std::get<Verified>(verified).trusted_comment, offer.version, settings.platform);
        !unbound.empty())
      return "signature check failed: " + unbound;

    // The installer lives in folder, which is deleted when this function returns, after
    // install_update.
    if (auto failed = platform::install_update(installer, settings.program); !failed.empty()) return failed;
    set_restart_program(settings.program.string());
    log_line("Update " + offer.version + " installed to " + settings.program.string());
    return {};
  }
};

UpdaterService::UpdaterService(UpdaterSettings settings) : state_(std::make_shared<State>()) {
  state_->settings = std::move(settings);
}

UpdaterService::~UpdaterService() {
  state_->stopping = true;
  // Workers are swapped out under the lock and joined outside it, because a finishing install
  // takes the same mutex to clear installing.
  std::vector<std::thread> workers;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    workers.swap(state_->workers);
  }
  for (auto& worker : workers)
    if (worker.joinable()) worker.join();
}

void UpdaterService::register_commands(CommandRouter& router) {
  // Handlers hold only a weak pointer, so a call made after the service is gone fails instead of
  // keeping State alive; workers take a strong pointer for their run.
  std::weak_ptr<State> weak = state_;
  router.add({"updater.check", {}, Access::AppWindows, [weak](const json&, const CallContext&, Reply reply) {
                auto state = weak.lock();
                if (!state) return reply(CallResult::failure("The updater has stopped"));
                state->start([state, reply] {
                  json answer;
                  std::string problem = state->check(answer);
                  on_loop([reply, problem, answer] {
                    if (!problem.empty())
                      reply(CallResult::failure("Failed to check for updates: " + problem));
                    else
                      reply(CallResult::success(answer));
                  });
                });
              }});

  router.add({"updater.downloadAndInstall",
              {{"rid", ArgKind::Number}},
              Access::AppWindows,
              [weak](const json& args, const CallContext& ctx, Reply reply) {
                auto state = weak.lock();
                if (!state) return reply(CallResult::failure("The updater has stopped"));
                Offer offer;
                {
                  std::lock_guard<std::mutex> lock(state->mutex);
                  // A rid that is not an integer, such as 1.5, finds no offer.
                  auto found = args["rid"].is_number_integer() ? state->offers.find(args["rid"].get<long long>())
                                                               : state->offers.end();
                  if (found == state->offers.end())
                    return reply(CallResult::failure("Failed to install update: no such update was offered"));
                  if (state->installing)
                    return reply(CallResult::failure("Failed to install update: an update is already being installed"));
                  // installing is set under the same lock as the lookup, so of two overlapping
                  // calls only one starts an install.
                  state->installing = true;
                  offer = found->second;
                }
                // Copied because the worker outlives this call and ctx is only a reference.
                Emit emit = ctx.emit;
                state->start([state, reply, offer, emit] {
                  std::string problem = state->download_and_install(offer, emit);
                  {
                    std::lock_guard<std::mutex> lock(state->mutex);
                    // Cleared before the reply is queued, so the page may start another install as
                    // soon as it hears the result.
                    state->installing = false;
                  }
                  on_loop([reply, problem] {
                    if (!problem.empty())
                      reply(CallResult::failure("Failed to install update: " + problem));
                    else
                      reply(CallResult::success());
                  });
                });
              }});
}

}  // namespace vantrel::updater
