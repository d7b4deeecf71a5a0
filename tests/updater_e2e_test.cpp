// The updater end to end against a local HTTPS server on 127.0.0.1 with a
// certificate made for this run and trusted only through the test's own
// settings: check, download with and without a announced size, refusal of
// tampered or older installers with nothing installed, and an install that
// swaps in the new program which a restart then starts.
#include <gtest/gtest.h>

#include <httplib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "lib/core/command_router.h"
#include "lib/core/system_services.h"
#include "lib/core/updater/updater_service.h"
#include "updater_signing.h"

namespace vantrel::updater {
namespace {

using namespace vantrel::testing_support;

// Each program writes to the file named by its first argument. The new one writes "new 1.4.0", so
// the restart test can tell which program actually ran.
const std::string kOldProgram = "#!/bin/sh\necho old > \"$1\"\n";
const std::string kNewProgram = "#!/bin/sh\necho new 1.4.0 > \"$1\"\n";

// Collects the command's answer together with every download event emitted while the command was
// running.
struct Outcome {
  bool ok = false;
  json value;
  std::string error;
  std::vector<json> events;
};

class UpdaterEndToEnd : public ::testing::Test {
 protected:
  // Runs once for all tests. It creates the shared folder, the signing key, a TLS certificate, the
  // archives and the server, and all of them live behind static pointers until TearDownTestSuite.
  static void SetUpTestSuite() {
    root_ = new fs::path(make_temp_folder("vantrel-updater-e2e"));
    key_ = new SigningKey(*root_ / "keys");
    // A certificate for 127.0.0.1 that lives only as long as this run.
    std::string output;
    ASSERT_EQ(run_program({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                           "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                           "-keyout", (*root_ / "tls.key").string(), "-out", (*root_ / "tls.pem").string()},
                          &output),
              0)
        << output;
    // The archives: the new program plus incompressible filler, so the
    // download takes several progress events.
    fs::path tree = *root_ / "tree";
    fs::create_directories(tree);
    write_text(tree / "vantrel", kNewProgram);
    fs::permissions(tree / "vantrel", fs::perms::owner_all);
    // 900 KiB of random bytes will not compress, so the archive stays large enough to be sent in
    // many pieces.
    std::string filler(900 * 1024, '\0');
    randombytes_buf(filler.data(), filler.size());
    write_text(tree / "filler.bin", filler);
    ASSERT_EQ(
        run_program({"tar", "-czf", (*root_ / "good.tar.gz").string(), "-C", tree.string(), "vantrel", "filler.bin"}),
        0);
    // This archive lacks the vantrel program and is used for the "archive without the program"
    // case.
    ASSERT_EQ(run_program({"tar", "-czf", (*root_ / "empty.tar.gz").string(), "-C", tree.string(), "filler.bin"}), 0);

    server_ = new httplib::SSLServer((*root_ / "tls.pem").c_str(), (*root_ / "tls.key").c_str());
    ASSERT_TRUE(server_->is_valid());
    server_->Get("/vantrel/latest.json", [](const httplib::Request&, httplib::Response& res) {
      // publish() rewrites the manifest from the test thread while server threads serve it, so
      // both sides take the lock.
      std::lock_guard<std::mutex> lock(served_mutex_);
      res.set_content(*manifest_, "application/json");
    });
    server_->Get(R"(/sized/(.+))", [](const httplib::Request& req, httplib::Response& res) {
      // Serves the file named by the rest of the path, with a known length.
      res.set_content(read_text(*root_ / req.matches[1].str()), "application/octet-stream");
    });
    // No Content-Length: the body is sent in chunks of unknown total size.
    server_->Get(R"(/unsized/(.+))", [](const httplib::Request& req, httplib::Response& res) {
      auto body = std::make_shared<std::string>(read_text(*root_ / req.matches[1].str()));
      res.set_chunked_content_provider("application/octet-stream", [body](size_t offset, httplib::DataSink& sink) {
        // Sends pieces of at most 64 KiB. For example, a 150 KiB body goes out as 64, 64 and 22
        // KiB, and done() is signalled after the third piece.
        size_t n = std::min<size_t>(64 * 1024, body->size() - offset);
        if (n > 0) sink.write(body->data() + offset, n);
        if (offset + n >= body->size()) sink.done();
        return true;
      });
    });
    server_->Get("/moved", [](const httplib::Request&, httplib::Response& res) {
      // Redirects to a plain http address on the same port, and the updater must refuse to follow
      // it.
      res.set_redirect("http://127.0.0.1:" + std::to_string(port_) + "/sized/good.tar.gz");
    });
    // Binds any free port on loopback only, and base() builds every address from port_.
    port_ = server_->bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    // The server listens on its own thread. The loop below waits until the server is running so
    // that the first request cannot race its startup.
    server_thread_ = new std::thread([] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }

  static void TearDownTestSuite() {
    // The server must stop and its thread must be joined before the server object is deleted.
    server_->stop();
    server_thread_->join();
    delete server_thread_;
    delete server_;
    delete key_;
    fs::remove_all(*root_);
    delete root_;
  }

  void SetUp() override {
    // Each test gets a fresh app folder holding the old, executable program that an install would
    // replace.
    app_ = make_temp_folder("vantrel-updater-app");
    write_text(app_ / "vantrel", kOldProgram);
    fs::permissions(app_ / "vantrel", fs::perms::owner_all);
    settings_.endpoint = base() + "/vantrel/latest.json";
    settings_.public_key = key_->public_key_setting();
    settings_.platform = "linux-x86_64";
    settings_.current_version = "1.3.1";
    settings_.program = app_ / "vantrel";
    // The test certificate is trusted only through this setting, and
    // RefusesInsecureOrUntrustedServers clears it.
    settings_.trust.ca_file = (*root_ / "tls.pem").string();
  }

  void TearDown() override { fs::remove_all(app_); }

  static std::string base() { return "https://127.0.0.1:" + std::to_string(port_); }

  // Publishes a manifest offering `version` at `path`, signed with `comment`.
  void publish(const std::string& version, const std::string& path, const std::string& signature,
               const std::string& notes = "") {
    // The manifest offers one entry per platform, each with a url and a signature. Notes are added
    // only when given.
    json entry = {{"url", base() + path}, {"signature", signature}};
    json manifest = {
        {"version", version}, {"pub_date", "2026-12-01T10:00:00Z"}, {"platforms", {{"linux-x86_64", entry}}}};
    if (!notes.empty()) manifest["notes"] = notes;
    std::lock_guard<std::mutex> lock(served_mutex_);
    *manifest_ = manifest.dump();
  }

  std::string signed_for(const std::string& version, const char* archive = "good.tar.gz", bool legacy = false) {
    // Signs the archive with a comment naming the version and platform. An older version here lets
    // a test replay a release, and legacy is passed straight on to sign.
    return key_->sign(*root_ / archive, "timestamp:1 version:" + version + " platform:linux-x86_64", legacy);
  }

  // Calls a command on a fresh service, as a page in the main window would,
  // and runs the loop until the answer arrives.
  Outcome call(UpdaterService& service, CommandRouter& router, const std::string& command, json args = json::object()) {
    Outcome outcome;
    bool done = false;
    // The call is made as the main window over the native transport. Any event other than the
    // download event fails the test.
    CallContext ctx{"main", Transport::Native};
    ctx.emit = [&outcome](const std::string& event, const json& payload) {
      EXPECT_EQ(event, kDownloadEvent);
      outcome.events.push_back(payload);
    };
    router.dispatch(command, args, ctx, [&](CallResult result) {
      outcome.ok = result.ok;
      outcome.value = result.value;
      outcome.error = result.error;
      done = true;
    });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done && std::chrono::steady_clock::now() < deadline) g_main_context_iteration(nullptr, FALSE), usleep(1000);
    EXPECT_TRUE(done) << command << " did not answer";
    return outcome;
  }

  // Checks, then downloads and installs what was offered.
  Outcome check_and_install(UpdaterSettings settings) {
    UpdaterService service(settings);
    CommandRouter router;
    service.register_commands(router);
    Outcome offered = call(service, router, "updater.check");
    EXPECT_TRUE(offered.ok) << offered.error;
    EXPECT_TRUE(offered.value.is_object()) << offered.value.dump();
    if (!offered.value.is_object()) return offered;
    // The rid from this service's offer selects what gets downloaded, so the check has to come
    // first on the same service.
    return call(service, router, "updater.downloadAndInstall", {{"rid", offered.value["rid"]}});
  }

  Outcome check(UpdaterSettings settings) {
    UpdaterService service(settings);
    CommandRouter router;
    service.register_commands(router);
    return call(service, router, "updater.check");
  }

  void expect_nothing_installed() {
    // The old program must be unchanged, and no temporary or unpacked file may be left in the app
    // folder.
    EXPECT_EQ(read_text(app_ / "vantrel"), kOldProgram);
    for (const auto& entry : fs::directory_iterator(app_)) EXPECT_EQ(entry.path().filename(), "vantrel");
  }

  static fs::path* root_;
  static SigningKey* key_;
  static httplib::SSLServer* server_;
  static std::thread* server_thread_;
  static int port_;
  static std::mutex served_mutex_;
  // Set in SetUpTestSuite or at static initialization and shared by every test. manifest_ is read
  // and written only under served_mutex_.
  static std::string* manifest_;
  fs::path app_;
  UpdaterSettings settings_;
};
fs::path* UpdaterEndToEnd::root_ = nullptr;
SigningKey* UpdaterEndToEnd::key_ = nullptr;
httplib::SSLServer* UpdaterEndToEnd::server_ = nullptr;
std::thread* UpdaterEndToEnd::server_thread_ = nullptr;
int UpdaterEndToEnd::port_ = 0;
std::mutex UpdaterEndToEnd::served_mutex_;
// Created at static initialization, so the manifest handler always has text to serve, even before
// the first publish.
std::string* UpdaterEndToEnd::manifest_ = new std::string("{}");

TEST_F(UpdaterEndToEnd, OffersOnlyAHigherVersion) {
  const std::string signature = signed_for("1.4.0");
  // The same version, an older one and a prerelease of the current version all give null, meaning
  // no update is offered.
  for (const char* same_or_older : {"1.3.1", "1.3.0", "1.3.1-rc.2"}) {
    publish(same_or_older, "/sized/good.tar.gz", signature);
    auto outcome = check(settings_);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_TRUE(outcome.value.is_null()) << same_or_older << ": " << outcome.value.dump();
  }
  publish("1.4.0", "/sized/good.tar.gz", signature, "Faster search");
  auto outcome = check(settings_);
  ASSERT_TRUE(outcome.ok) << outcome.error;
  EXPECT_EQ(outcome.value["version"], "1.4.0");
  EXPECT_EQ(outcome.value["currentVersion"], "1.3.1");
  EXPECT_EQ(outcome.value["notes"], "Faster search");
  EXPECT_TRUE(outcome.value["rid"].is_number_integer());
}

TEST_F(UpdaterEndToEnd, RefusesInsecureOrUntrustedServers) {
  publish("1.4.0", "/sized/good.tar.gz", signed_for("1.4.0"));
  UpdaterSettings plain = settings_;
  plain.endpoint = "http://127.0.0.1:" + std::to_string(port_) + "/vantrel/latest.json";
  auto outcome = check(plain);
  EXPECT_FALSE(outcome.ok);
  EXPECT_NE(outcome.error.find("not an https address"), std::string::npos) << outcome.error;

  // Without the test's own trust setting the system's authorities apply,
  // and they do not know this certificate.
  UpdaterSettings system_trust = settings_;
  system_trust.trust = {};
  // Without ca_file the connection fails and the error carries the check prefix.
  outcome = check(system_trust);
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.error.rfind("Failed to check for updates: ", 0), 0u) << outcome.error;
  expect_nothing_installed();
}

TEST_F(UpdaterEndToEnd, InstallsASizedDownloadAndARestartStartsTheNewProgram) {
  publish("1.4.0", "/sized/good.tar.gz", signed_for("1.4.0"));
  auto outcome = check_and_install(settings_);
  ASSERT_TRUE(outcome.ok) << outcome.error;

  const auto size = fs::file_size(*root_ / "good.tar.gz");
  // A sized download is reported as Started with contentLength equal to the file size, then
  // Progress events whose chunkLength values add up to that size, then Finished.
  ASSERT_GE(outcome.events.size(), 3u);
  EXPECT_EQ(outcome.events.front()["event"], "Started");
  EXPECT_EQ(outcome.events.front()["data"]["contentLength"], size);
  EXPECT_EQ(outcome.events.back()["event"], "Finished");
  std::uint64_t sum = 0;
  for (size_t i = 1; i + 1 < outcome.events.size(); ++i) {
    EXPECT_EQ(outcome.events[i]["event"], "Progress");
    sum += outcome.events[i]["data"]["chunkLength"].get<std::uint64_t>();
  }
  EXPECT_EQ(sum, size);
  EXPECT_GT(outcome.events.size(), 3u) << "a download of several pieces reports progress more than once";

  EXPECT_EQ(read_text(app_ / "vantrel"), kNewProgram);
  // The installed program keeps owner-only permissions.
  EXPECT_TRUE(fs::status(app_ / "vantrel").permissions() == fs::perms::owner_all);
  for (const auto& entry : fs::directory_iterator(app_)) EXPECT_EQ(entry.path().filename(), "vantrel");

  // The restart that process.restart performs, in a child process so that
  // this test survives it: it must start the program just installed.
  const fs::path marker = app_ / "started";
  // "vantrel" and the marker path become the program's arguments, so the script writes into the
  // marker.
  set_restart_arguments({"vantrel", marker.string()});
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // In the child, exec_restart replaces the process. _exit(127) is reached only if that start
  // fails, and it makes the exit check below fail.
  if (child == 0) {
    exec_restart();
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(read_text(marker), "new 1.4.0\n");
  set_restart_program("/proc/self/exe");
}

TEST_F(UpdaterEndToEnd, InstallsADownloadOfUnknownSize) {
  publish("1.4.0", "/unsized/good.tar.gz", signed_for("1.4.0"));
  auto outcome = check_and_install(settings_);
  ASSERT_TRUE(outcome.ok) << outcome.error;
  ASSERT_FALSE(outcome.events.empty());
  EXPECT_EQ(outcome.events.front()["event"], "Started");
  // When the size is unknown, Started carries no contentLength, so only the Progress events are
  // summed.
  EXPECT_FALSE(outcome.events.front()["data"].contains("contentLength")) << outcome.events.front().dump();
  std::uint64_t sum = 0;
  for (const auto& e : outcome.events)
    if (e["event"] == "Progress") sum += e["data"]["chunkLength"].get<std::uint64_t>();
  EXPECT_EQ(sum, fs::file_size(*root_ / "good.tar.gz"));
  EXPECT_EQ(outcome.events.back()["event"], "Finished");
  EXPECT_EQ(read_text(app_ / "vantrel"), kNewProgram);
}

TEST_F(UpdaterEndToEnd, RefusesTamperedOlderOrUnusableInstallersAndInstallsNothing) {
  // A copy of the good archive with one byte changed, served under the good signature.
  std::string tampered = read_text(*root_ / "good.tar.gz");
  // Flips one bit in the middle byte, so the served bytes no longer match the signature made over
  // the good archive.
  tampered[tampered.size() / 2] ^= 0x40;
  write_text(*root_ / "tampered.tar.gz", tampered);

  // A second key, kept in its own folder, signs the good archive, and the updater must reject it
  // as made with a different key.
  SigningKey stranger(*root_ / "stranger");
  struct Case {
    const char* name;
    std::string path;
    std::string signature;
    const char* reason;
  };
  // Each case publishes version 1.4.0 and names the text its error must contain. In "older release
  // replayed" the signature is valid but names 1.3.2.
  const Case cases[] = {
      {"flipped byte", "/sized/tampered.tar.gz", signed_for("1.4.0"), "does not match the file"},
      {"other key", "/sized/good.tar.gz", stranger.sign(*root_ / "good.tar.gz", "version:1.4.0 platform:linux-x86_64"),
       "different key"},
      {"legacy signature", "/sized/good.tar.gz", signed_for("1.4.0", "good.tar.gz", true), "prehashed"},
      {"older release replayed", "/sized/good.tar.gz", signed_for("1.3.2"), "signed for version \"1.3.2\""},
      {"archive without the program", "/sized/empty.tar.gz", signed_for("1.4.0", "empty.tar.gz"), "unpacked"},
      {"redirect to plain http", "/moved", signed_for("1.4.0"), "non-https"},
      {"missing file", "/nothing-here", signed_for("1.4.0"), "HTTP 404"},
  };
  for (const auto& c : cases) {
    publish("1.4.0", c.path, c.signature);
    auto outcome = check_and_install(settings_);
    EXPECT_FALSE(outcome.ok) << c.name;
    EXPECT_EQ(outcome.error.rfind("Failed to install update: ", 0), 0u) << c.name << ": " << outcome.error;
    EXPECT_NE(outcome.error.find(c.reason), std::string::npos) << c.name << ": " << outcome.error;
    expect_nothing_installed();
  }
}

TEST_F(UpdaterEndToEnd, DownloadNeedsAnOfferFromThisRun) {
  UpdaterService service(settings_);
  CommandRouter router;
  service.register_commands(router);
  // This service has made no offer, so rid 1 matches nothing and the install is refused.
  auto outcome = call(service, router, "updater.downloadAndInstall", {{"rid", 1}});
  EXPECT_FALSE(outcome.ok);
  EXPECT_NE(outcome.error.find("no such update"), std::string::npos) << outcome.error;
  expect_nothing_installed();
}

}  // namespace
}  // namespace vantrel::updater
