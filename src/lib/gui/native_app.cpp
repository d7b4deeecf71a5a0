#include "lib/gui/native_app.h"

#include <cstdio>
#include <memory>

#include <gtk/gtk.h>

#include "lib/core/assets.h"
#include "lib/gui/app_scheme.h"
#include "lib/gui/gtk_dialogs.h"
#include "lib/gui/gtk_window_manager.h"
#include "lib/gui/size_restore.h"

namespace vantrel {
namespace {

constexpr const char* kApplicationId = "app.vantrel.Vantrel";

struct NativeApp {
  const NativeAppOptions* options = nullptr;
  WebKitWebContext* context = nullptr;
  std::unique_ptr<gui::GtkWindowManager> windows;
  std::unique_ptr<gui::GtkDialogs> dialogs;
  bool started = false;
};

gui::WindowSpec main_window_spec() {
  gui::WindowSpec spec;
  spec.label = "main";
  spec.title = "Vantrel";
  spec.path = "/index.html";
  spec.width = 800;
  spec.height = 600;
  spec.min_width = 640;
  spec.min_height = 480;
  spec.decorated = false;  // the page draws its own title bar
  return spec;
}

// Applies the stored main window size before the window is first shown.
// Anything missing leaves the configured 800 x 600.
void restore_main_window_size(const NativeAppOptions& options, gui::GtkWindowManager& windows) {
  if (!options.load_window_size) return;
  const std::optional<WindowSize> size = options.load_window_size();
  if (!size) return;
  gui::AppWindow* main = windows.find("main");
  if (!main) return;
  // GTK sizes are ints; anything beyond is capped, the window system
  // clamps it to the screen anyway.
  const auto to_gtk = [](std::uint32_t v) { return static_cast<int>(std::min<std::uint32_t>(v, G_MAXINT)); };
  gtk_window_set_default_size(main->window(), to_gtk(gui::to_pixel_dimension(size->width)),
                              to_gtk(gui::to_pixel_dimension(size->height)));
  std::printf("%s\n", gui::restored_size_line(*size).c_str());
  std::fflush(stdout);
}

void on_activate(GtkApplication* gtk_app, gpointer data) {
  auto* app = static_cast<NativeApp*>(data);
  if (app->started) return;
  app->started = true;

  app->context = gui::create_app_web_context(embedded_assets());
  app->windows = std::make_unique<gui::GtkWindowManager>(gtk_app, app->context);
  app->dialogs = std::make_unique<gui::GtkDialogs>(gtk_app);
  const CommandRouter& router = app->options->make_router(*app->windows, *app->dialogs);
  app->windows->set_router(&router);

  std::string error;
  gui::AppWindow* main = app->windows->create(main_window_spec(), &error);
  if (!main) {
    std::fprintf(stderr, "Failed to create the main window: %s\n", error.c_str());
    g_application_quit(G_APPLICATION(gtk_app));
    return;
  }
  restore_main_window_size(*app->options, *app->windows);
  main->present();
  if (app->options->on_started) app->options->on_started(*app->windows, router);
}

}  // namespace

int run_native_app(int argc, char** argv, const NativeAppOptions& options) {
  NativeApp app;
  app.options = &options;
  // Several independent processes may run at once.
  GtkApplication* gtk_app = gtk_application_new(kApplicationId, G_APPLICATION_NON_UNIQUE);
  g_signal_connect(gtk_app, "activate", G_CALLBACK(on_activate), &app);
  // Our own options were read by the caller; GApplication would refuse them.
  char* program[] = {argc > 0 ? argv[0] : const_cast<char*>("vantrel"), nullptr};
  const int status = g_application_run(G_APPLICATION(gtk_app), 1, program);
  app.windows.reset();
  app.dialogs.reset();
  if (app.context) g_object_unref(app.context);
  g_object_unref(gtk_app);
  return status;
}

}  // namespace vantrel
