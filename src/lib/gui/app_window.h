// One top-level window: a GTK window holding a web view on one of the app's
// pages, its bridge to the command router, and its window operations.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include "lib/core/command_router.h"
#include "lib/gui/close_guard.h"
#include "lib/gui/page_bridge.h"
#include "lib/gui/page_events.h"

namespace vantrel::gui {

struct WindowSpec {
  std::string label;
  std::string title;
  std::string path;  // document on our origin: "/index.html", "/editor?id=item-42"
  int width = 800;
  int height = 600;
  int min_width = -1;  // -1: no minimum beyond the content's own
  int min_height = -1;
  bool decorated = true;
};

class AppWindow {
 public:
  // Creates the window (not yet shown) and starts loading its document.
  // `on_destroyed` runs once when the window is gone.
  AppWindow(GtkApplication* app, WebKitWebContext* context, const CommandRouter& router, const WindowSpec& spec,
            std::function<void(AppWindow&)> on_destroyed);
  ~AppWindow();
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;

  const std::string& label() const { return label_; }
  GtkWindow* window() const { return window_; }
  WebKitWebView* view() const { return view_; }

  void present();
  void minimize();
  void maximize();
  void unmaximize();
  bool is_maximized() const;
  // Closes on the next loop turn, so a call made from this window's page is
  // answered before its page goes away. Like a close from the window
  // manager, it first lets the page finish its pending writes.
  void close_soon();
  // Moves the window with the pointer, from the press that started the drag.
  void start_dragging();

 private:
  struct Press {
    GdkDevice* device = nullptr;
    guint button = 0;
    double x = 0;
    double y = 0;
    guint32 time = 0;
  };

  static gboolean on_any_event(GtkEventControllerLegacy* controller, GdkEvent* event, gpointer self);
  static void on_realize(GtkWidget* widget, gpointer self);
  static void on_destroy(GtkWidget* widget, gpointer self);
  static void on_surface_changed(GObject* surface, GParamSpec* pspec, gpointer self);
  void schedule_resized_event();
  void send_resized_event();

  std::string label_;
  GtkWindow* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  std::unique_ptr<PageBridge> bridge_;
  std::shared_ptr<PageEvents> events_;
  std::unique_ptr<CloseGuard> close_guard_;
  std::function<void(AppWindow&)> on_destroyed_;
  Press press_;
  GdkSurface* surface_ = nullptr;
  guint resized_source_ = 0;
  bool destroyed_ = false;
  json last_resized_;
};

}  // namespace vantrel::gui
