// The display tests' common frame: see page_app.h.
#include "page_app.h"

#include <gtest/gtest.h>

#include "lib/gui/app_scheme.h"

namespace vantrel::gui {

TestPage::TestPage(std::vector<File> files) : files_(std::move(files)) {
  for (const File& file : files_) {
    const bool html = file.path.ends_with(".html");
    assets_.push_back({file.path, html ? "text/html; charset=utf-8" : "text/javascript; charset=utf-8",
                       reinterpret_cast<const unsigned char*>(file.text.data()), file.text.size()});
  }
}

namespace {

struct Running {
  const TestPage* page;
  PageApp* app;
  const PageAppOptions* options;
  const std::function<void(PageApp&, GtkApplication*)>* open;
  WebKitWebContext* context = nullptr;
};

// Runs on the activate signal. It builds the web context from the page's table and the window
// manager on that context, routes the manager to app.router, arms the time limit, and only then
// calls the test's open callback. The context is kept in run so run_page_app can release it after
// the loop.
void activate(GtkApplication* gtk_app, gpointer data) {
  auto* run = static_cast<Running*>(data);
  run->context = create_app_web_context(run->page->table(), run->options->content_security_policy);
  run->app->windows = std::make_unique<GtkWindowManager>(gtk_app, run->context);
  run->app->windows->set_router(&run->app->router);
  // After limit_seconds the application quits even if windows are still open, and the source
  // removes itself.
  g_timeout_add_seconds(
      run->options->limit_seconds,
      +[](gpointer app) -> gboolean {
        g_application_quit(G_APPLICATION(app));
        return G_SOURCE_REMOVE;
      },
      gtk_app);
  (*run->open)(*run->app, gtk_app);
}

}  // namespace

void run_page_app(const TestPage& page, PageApp& app, const PageAppOptions& options,
                  const std::function<void(PageApp&, GtkApplication*)>& open) {
  // run lives on this stack frame. Its pointers are used only by activate, which fires inside
  // g_application_run below.
  Running run{&page, &app, &options, &open};
  GtkApplication* gtk_app = gtk_application_new(options.app_id, G_APPLICATION_NON_UNIQUE);
  g_signal_connect(gtk_app, "activate", G_CALLBACK(activate), &run);
  char* argv[] = {const_cast<char*>(options.app_id), nullptr};
  g_application_run(G_APPLICATION(gtk_app), 1, argv);
  // The window manager goes first, before the web context it was built on is released.
  app.windows.reset();
  if (run.context) g_object_unref(run.context);
  g_object_unref(gtk_app);
}

AppWindow* open_page_window(PageApp& app, WindowSpec spec) {
  if (spec.path.empty()) spec.path = "/index.html";
  std::string error;
  AppWindow* window = app.windows->create(spec, &error);
  EXPECT_NE(window, nullptr) << error;
  if (window) window->present();
  return window;
}

}  // namespace vantrel::gui
