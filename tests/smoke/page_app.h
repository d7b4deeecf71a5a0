// The frame every display test runs in: a GTK application whose web context
// serves the test's own page under the app scheme, a window manager routed to
// the test's commands, and a time limit, so that a stuck page ends the run
// (and fails the test's checks) instead of hanging it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include "lib/core/assets.h"
#include "lib/core/command_router.h"
#include "lib/gui/gtk_window_manager.h"

namespace vantrel::gui {

// The files of a test page, served as the app's own. Owns the texts its
// asset table points into.
class TestPage {
 public:
  struct File {
    std::string path;  // the type follows its ending: .html or .js
    std::string text;
  };
  explicit TestPage(std::vector<File> files);
  // The usual page: /index.html, which loads /page.js.
  TestPage(std::string html, std::string script) : TestPage({{"/index.html", html}, {"/page.js", script}}) {}
  TestPage(const TestPage&) = delete;
  TestPage& operator=(const TestPage&) = delete;
  AssetTable table() const { return {assets_.data(), assets_.data() + assets_.size()}; }

 private:
  std::vector<File> files_;
  std::vector<Asset> assets_;
};

struct PageApp {
  CommandRouter router;
  std::unique_ptr<GtkWindowManager> windows;
};

struct PageAppOptions {
  const char* app_id;
  int limit_seconds = 40;
  std::string content_security_policy = vantrel::kContentSecurityPolicy;
};

// Runs the application until its last window closes or the limit passes.
// `open` runs once the window manager exists and is routed to `app.router`;
// it adds the test's commands and opens its windows.
void run_page_app(const TestPage& page, PageApp& app, const PageAppOptions& options,
                  const std::function<void(PageApp&, GtkApplication*)>& open);

// Opens `spec` on the page's /index.html and shows it; a failure to open
// fails the test and returns null.
AppWindow* open_page_window(PageApp& app, WindowSpec spec);

}  // namespace vantrel::gui
