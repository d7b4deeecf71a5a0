// Links clicked in a real window: target "_blank" with a web or mail address
// goes to the system's handler (a stand-in xdg-open on PATH records it) and
// never opens in the app; other schemes are dropped; a plain link to another
// origin leaves the page where it is; a script moving the shown page to
// another of the app's addresses without any user action is refused.
// Needs a display (run through run_with_display.sh).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gdk/x11/gdkx.h>
#include <glib/gstdio.h>
#include <gtk/gtk.h>

#include "lib/core/command_router.h"
#include "lib/gui/app_origin.h"
#include "page_app.h"

namespace vantrel::gui {
namespace {

// Four links, each filling a quarter of the 800 x 600 window.
constexpr const char* kPage = R"HTML(<!doctype html><html><body style="margin:0">
<a href="https://example.com/a?b=1" target="_blank" style="position:fixed;left:0;top:0;width:400px;height:300px">web</a>
<a href="mailto:someone@example.com" target="_blank" style="position:fixed;left:400px;top:0;width:400px;height:300px">mail</a>
<a href="file:///etc/passwd" target="_blank" style="position:fixed;left:0;top:300px;width:400px;height:300px">file</a>
<a href="http://127.0.0.1:9/away" style="position:fixed;left:400px;top:300px;width:400px;height:300px">away</a>
<script src="/page.js"></script></body></html>)HTML";

constexpr const char* kScript = R"JS(
window.addEventListener('load', () => {
  window.webkit.messageHandlers.ipc.postMessage({ cmd: 'ready', args: {} });
  // As a framed page setting top.location would: no user action behind it.
  setTimeout(() => { location.href = '/index.html?moved-by-script'; }, 100);
});
)JS";

std::string read_all(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct LinkRun {
  PageApp app;
  std::string uri_at_end;
  int windows_at_end = 0;
};

gboolean finish(gpointer data) {
  auto* run = static_cast<LinkRun*>(data);
  AppWindow* main = run->app.windows->find("main");
  run->uri_at_end = webkit_web_view_get_uri(main->view());
  run->windows_at_end = static_cast<int>(run->app.windows->labels().size());
  run->app.windows->close("main");
  return G_SOURCE_REMOVE;
}

void click_every_link(LinkRun* run) {
  AppWindow* main = run->app.windows->find("main");
  const unsigned long xid = gdk_x11_surface_get_xid(gtk_native_get_surface(GTK_NATIVE(main->window())));
  const std::string window = std::to_string(xid);
  std::string command = "xdotool";
  for (const char* spot : {"200 150", "600 150", "200 450", "600 450"})
    command += std::string(" mousemove --window ") + window + " " + spot + " click 1 sleep 0.3";
  GError* error = nullptr;
  if (!g_spawn_command_line_async(command.c_str(), &error)) {
    ADD_FAILURE() << "xdotool: " << error->message;
    g_error_free(error);
  }
  g_timeout_add(4000, finish, run);
}

TEST(Links, NewWindowLinksGoToTheSystemAndNothingNavigatesAway) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
  if (!GDK_IS_X11_DISPLAY(gdk_display_get_default())) GTEST_SKIP() << "needs X11";

  // A stand-in for the system's handler that records what it was given.
  char folder_template[] = "/tmp/vantrel-links-XXXXXX";
  const std::string folder = g_mkdtemp(folder_template);
  const std::string record = folder + "/opened.txt";
  {
    std::ofstream script(folder + "/xdg-open");
    script << "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" << record << "'\n";
  }
  ASSERT_EQ(g_chmod((folder + "/xdg-open").c_str(), 0755), 0);
  g_setenv("PATH", (folder + ":" + g_getenv("PATH")).c_str(), TRUE);

  const TestPage page(kPage, kScript);
  LinkRun run;
  run.app.router.add({"ready", {}, Access::Everyone, [&run](const json&, const CallContext&, Reply reply) {
                        reply(CallResult::success());
                        // Give the window manager a moment to map and place the window.
                        g_timeout_add(
                            500,
                            +[](gpointer data) -> gboolean {
                              click_every_link(static_cast<LinkRun*>(data));
                              return G_SOURCE_REMOVE;
                            },
                            &run);
                      }});
  run_page_app(page, run.app, {"app.vantrel.LinksTest"}, [](PageApp& app, GtkApplication*) {
    WindowSpec spec;
    spec.label = "main";
    spec.title = "Links";
    spec.decorated = false;
    open_page_window(app, spec);
  });

  EXPECT_EQ(read_all(record), "https://example.com/a?b=1\nmailto:someone@example.com\n");
  EXPECT_TRUE(is_app_uri(run.uri_at_end)) << run.uri_at_end;
  EXPECT_EQ(run.uri_at_end.find("moved-by-script"), std::string::npos) << run.uri_at_end;
  EXPECT_EQ(run.windows_at_end, 1);
  std::remove(record.c_str());
  std::remove((folder + "/xdg-open").c_str());
  g_rmdir(folder.c_str());
}

}  // namespace
}  // namespace vantrel::gui
