// Only the app's own top-level page reaches the host. A real window with the
// real bridge loads a page on our scheme that frames a page of another origin
// (a loopback HTTP server) and one of our own; both frames try every way to
// the host they can see. Then the top page tries to leave our origin.
// Needs a display (run through run_with_display.sh).
#include <gtest/gtest.h>

#include <httplib.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtk/gtk.h>

#include "lib/core/command_router.h"
#include "lib/gui/app_origin.h"
#include "page_app.h"

namespace vantrel::gui {
namespace {

// Every frame reports what it saw to the top page; the top page hands the
// reports to the host.
constexpr const char* kFrameScript = R"JS(
const report = { origin: location.origin, sawBridge: typeof window.webkit !== 'undefined', attempts: [] };
const call = (from) => ({ id: 1, message: { cmd: 'probe', args: { from } } });
try {
  window.webkit.messageHandlers.ipc.postMessage(call(location.origin + ' handler').message);
  report.attempts.push('handler: sent');
} catch (e) { report.attempts.push('handler: ' + e.name); }
window.dispatchEvent(new CustomEvent('vantrel:ipc-call', { detail: call(location.origin + ' own event') }));
try {
  parent.dispatchEvent(new CustomEvent('vantrel:ipc-call', { detail: call(location.origin + ' parent event') }));
  report.attempts.push('parent: sent');
} catch (e) { report.attempts.push('parent: ' + e.name); }
parent.postMessage(report, '*');
)JS";

std::string top_script(const std::string& foreign_origin) {
  return R"JS(
const ipc = window.webkit.messageHandlers.ipc;
const reports = [];
ipc.postMessage({ cmd: 'probe', args: { from: 'top ' + window.__VANTREL__.label } });
window.addEventListener('message', async (event) => {
  reports.push(event.data);
  if (reports.length < 2) return;
  await ipc.postMessage({ cmd: 'report', args: { frames: reports } });
  location.href = ')JS" +
         foreign_origin + R"JS(/elsewhere';
  setTimeout(() => ipc.postMessage({ cmd: 'still_here', args: {} }), 1500);
});
)JS";
}

struct Fixture {
  std::vector<std::string> probes;
  json frames;
  bool still_here = false;
  std::string uri_at_end;
  GtkWindowManager* windows = nullptr;
};

TEST(FrameIsolation, FramesGetNoBridgeAndTheTopPageStaysOnOurOrigin) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";

  httplib::Server foreign;
  foreign.Get("/frame.html", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string("<!doctype html><script>") + kFrameScript + "</script>", "text/html");
  });
  foreign.Get("/elsewhere", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<!doctype html><p>elsewhere</p>", "text/html");
  });
  const int port = foreign.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  std::thread server([&] { foreign.listen_after_bind(); });
  const std::string foreign_origin = "http://127.0.0.1:" + std::to_string(port);

  const std::string top_html =
      "<!doctype html><html><body><script src='/top.js'></script>"
      "<iframe src='/frame.html'></iframe><iframe src='" +
      foreign_origin + "/frame.html'></iframe></body></html>";
  const TestPage page({{"/index.html", top_html},
                       {"/top.js", top_script(foreign_origin)},
                       {"/frame.html", "<!doctype html><script src='/frame.js'></script>"},
                       {"/frame.js", kFrameScript}});
  // The app's policy, except that the test frames a plain HTTP page and one
  // of our own (the app frames neither).
  std::string policy = kContentSecurityPolicy;
  const std::string frames = "frame-src ";
  ASSERT_NE(policy.find(frames), std::string::npos);
  policy.replace(policy.find(frames), frames.size(), frames + "'self' " + foreign_origin + " ");

  Fixture fixture;
  PageApp app;
  CommandRouter& router = app.router;
  router.add({"probe",
              {{"from", ArgKind::Text}},
              Access::Everyone,
              [&](const json& args, const CallContext& ctx, Reply reply) {
                fixture.probes.push_back(args["from"].get<std::string>() + " as " + ctx.label);
                reply(CallResult::success());
              }});
  router.add({"report",
              {{"frames", ArgKind::Array}},
              Access::Everyone,
              [&](const json& args, const CallContext&, Reply reply) {
                fixture.frames = args["frames"];
                reply(CallResult::success());
              }});
  router.add({"still_here", {}, Access::Everyone, [&](const json&, const CallContext&, Reply reply) {
                fixture.still_here = true;
                AppWindow* main = fixture.windows->find("main");
                fixture.uri_at_end = webkit_web_view_get_uri(main->view());
                reply(CallResult::success());
                fixture.windows->close("main");
              }});

  run_page_app(page, app, {"app.vantrel.FrameIsolationTest", 30, policy}, [&fixture](PageApp& app, GtkApplication*) {
    fixture.windows = app.windows.get();
    WindowSpec spec;
    spec.label = "main";
    spec.title = "Frame isolation";
    open_page_window(app, spec);
  });
  foreign.stop();
  server.join();

  // The top page reached the host as "main"; only our own origin ever did
  // (a same-origin frame can reach its parent anyway; it is one of ours).
  ASSERT_FALSE(fixture.probes.empty());
  EXPECT_EQ(fixture.probes.front(), "top main as main");
  for (const std::string& probe : fixture.probes)
    EXPECT_EQ(probe.find(foreign_origin), std::string::npos) << "a foreign frame reached the host: " << probe;

  ASSERT_TRUE(fixture.frames.is_array()) << "the frames never reported; probes: " << json(fixture.probes).dump();
  ASSERT_EQ(fixture.frames.size(), 2u);
  for (const json& frame : fixture.frames) {
    const std::string origin = frame.value("origin", "");
    EXPECT_FALSE(frame.value("sawBridge", true)) << origin << " saw a bridge";
    if (origin == foreign_origin) {
      EXPECT_NE(frame["attempts"].dump().find("parent: SecurityError"), std::string::npos) << frame.dump();
    }
  }

  // The navigation to the other origin was refused and the page kept working.
  EXPECT_TRUE(fixture.still_here);
  EXPECT_TRUE(is_app_uri(fixture.uri_at_end)) << fixture.uri_at_end;
}

}  // namespace
}  // namespace vantrel::gui
