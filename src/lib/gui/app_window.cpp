/*
 * Builds one top-level window and keeps it in step with its page. The constructor makes a web view
 * with its own content manager, attaches the bridge and event sender, puts the view in a GTK
 * window with a CloseGuard, and then loads the page from the app origin. A capture-phase
 * controller remembers each button press so start_dragging can begin a move later. Once the window
 * is realized, the surface's state and size notifications are merged into at most one idle
 * callback, which sends "resized" only when something changed. on_destroy and the destructor both
 * undo hooks and sources; destroyed_ tells the destructor whether GTK already destroyed the
 * window.
 */
#include "lib/gui/app_window.h"

#include "lib/gui/app_origin.h"
#include "lib/gui/navigation_guard.h"

namespace vantrel::gui {

AppWindow::AppWindow(GtkApplication* app, WebKitWebContext* context, const CommandRouter& router,
                     const WindowSpec& spec, std::function<void(AppWindow&)> on_destroyed)
    : label_(spec.label), on_destroyed_(std::move(on_destroyed)) {
  // One content manager per web view: a call's window is known from the
  // manager it arrives on.
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  bridge_ = std::make_unique<PageBridge>(content, label_, router);
  // Our own reference keeps the view valid until this object is gone, even
  // while GTK tears the window down.
  view_ = WEBKIT_WEB_VIEW(g_object_ref_sink(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", content, nullptr)));
  // The view now holds the content manager, so the reference from _new is released.
  g_object_unref(content);
  events_ = std::make_shared<PageEvents>(view_);
  bridge_->attach(view_, events_);
  guard_navigation(view_);

  window_ = GTK_WINDOW(gtk_application_window_new(app));
  gtk_window_set_title(window_, spec.title.c_str());
  gtk_window_set_decorated(window_, spec.decorated);
  gtk_window_set_resizable(window_, TRUE);
  gtk_window_set_default_size(window_, spec.width, spec.height);
  // GTK 4 has no geometry hints: the window's own size request is its minimum.
  if (spec.min_width > 0 || spec.min_height > 0)
    gtk_widget_set_size_request(GTK_WIDGET(window_), spec.min_width, spec.min_height);
  gtk_window_set_child(window_, GTK_WIDGET(view_));
  // The guard hooks close-request on a window whose view is already set, since it runs the page's
  // before-close function through that view.
  close_guard_ = std::make_unique<CloseGuard>(window_, view_);

  // The page asks to start a move-drag only after the press reached it, so
  // the press is remembered on its way down.
  GtkEventController* presses = gtk_event_controller_legacy_new();
  // The capture phase sees the press before the web view handles it.
  gtk_event_controller_set_propagation_phase(presses, GTK_PHASE_CAPTURE);
  g_signal_connect(presses, "event", G_CALLBACK(on_any_event), this);
  gtk_widget_add_controller(GTK_WIDGET(window_), presses);

  g_signal_connect(window_, "realize", G_CALLBACK(on_realize), this);
  g_signal_connect(window_, "destroy", G_CALLBACK(on_destroy), this);

  // Loading starts last, after bridge, events, navigation rules and close guard are in place.
  webkit_web_view_load_uri(view_, app_uri(spec.path).c_str());
}

AppWindow::~AppWindow() {
  // The pending idle callback holds a raw `this` and has no destroy notify, so it must be removed
  // before this object goes.
  if (resized_source_) g_source_remove(resized_source_);
  if (surface_) g_signal_handlers_disconnect_by_data(surface_, this);
  if (press_.device) g_object_unref(press_.device);
  close_guard_.reset();
  // Disconnecting first keeps on_destroy and on_destroyed_ from running on an object
  // mid-destruction; the close guard is already gone, so nothing holds the destroy back.
  if (!destroyed_ && window_) {
    g_signal_handlers_disconnect_by_data(window_, this);
    gtk_window_destroy(window_);
  }
  events_.reset();
  bridge_.reset();
  // The view is released last, after the bridge and events attached to it.
  g_object_unref(view_);
}

void AppWindow::present() { gtk_window_present(window_); }
void AppWindow::minimize() { gtk_window_minimize(window_); }
void AppWindow::maximize() { gtk_window_maximize(window_); }
void AppWindow::unmaximize() { gtk_window_unmaximize(window_); }
bool AppWindow::is_maximized() const { return gtk_window_is_maximized(window_); }

void AppWindow::close_soon() {
  // The idle source owns its own reference, released by g_object_unref, so the window pointer
  // stays valid even if this object is gone by then. gtk_window_close emits close-request, so the
  // CloseGuard still gets to ask the page.
  GtkWindow* window = GTK_WINDOW(g_object_ref(window_));
  g_idle_add_full(
      G_PRIORITY_DEFAULT_IDLE,
      [](gpointer data) -> gboolean {
        gtk_window_close(GTK_WINDOW(data));
        return G_SOURCE_REMOVE;
      },
      window, g_object_unref);
}

void AppWindow::start_dragging() {
  // This needs a remembered press and a realized toplevel surface; before the first press it does
  // nothing.
  if (!press_.device || !surface_ || !GDK_IS_TOPLEVEL(surface_)) return;
  gdk_toplevel_begin_move(GDK_TOPLEVEL(surface_), press_.device, static_cast<int>(press_.button), press_.x, press_.y,
                          press_.time);
}

gboolean AppWindow::on_any_event(GtkEventControllerLegacy*, GdkEvent* event, gpointer data) {
  if (gdk_event_get_event_type(event) != GDK_BUTTON_PRESS) return FALSE;
  auto* self = static_cast<AppWindow*>(data);
  GdkDevice* device = gdk_event_get_device(event);
  // The new device is referenced before the old one is released, so the same device arriving twice
  // stays alive.
  if (device) g_object_ref(device);
  if (self->press_.device) g_object_unref(self->press_.device);
  self->press_.device = device;
  self->press_.button = gdk_button_event_get_button(event);
  gdk_event_get_position(event, &self->press_.x, &self->press_.y);
  self->press_.time = gdk_event_get_time(event);
  return FALSE;  // the page still gets the press
}

void AppWindow::on_realize(GtkWidget* widget, gpointer data) {
  auto* self = static_cast<AppWindow*>(data);
  // The surface exists only once the window is realized, so the surface signals are hooked here,
  // not in the constructor.
  self->surface_ = gtk_native_get_surface(GTK_NATIVE(widget));
  if (!self->surface_) return;
  for (const char* signal : {"notify::state", "notify::width", "notify::height"})
    g_signal_connect(self->surface_, signal, G_CALLBACK(on_surface_changed), self);
}

void AppWindow::on_surface_changed(GObject*, GParamSpec*, gpointer data) {
  static_cast<AppWindow*>(data)->schedule_resized_event();
}

void AppWindow::schedule_resized_event() {
  // A maximize brings state, width and height notices in one turn; all of them share this one
  // callback.
  if (resized_source_) return;
  // Idle priority runs after GTK's layout pass, so the web view already has
  // its new size (a maximize arrives before the size that goes with it).
  resized_source_ = g_idle_add_full(
      G_PRIORITY_DEFAULT_IDLE,
      [](gpointer data) -> gboolean {
        auto* self = static_cast<AppWindow*>(data);
        // Cleared before sending, so a change during the send can schedule again.
        self->resized_source_ = 0;
        self->send_resized_event();
        return G_SOURCE_REMOVE;
      },
      this, nullptr);
}

void AppWindow::send_resized_event() {
  json payload = {{"width", gtk_widget_get_width(GTK_WIDGET(view_))},
                  {"height", gtk_widget_get_height(GTK_WIDGET(view_))},
                  {"maximized", is_maximized()}};
  // last_resized_ starts as null, so the first call always sends; after that, identical width,
  // height and maximized values send nothing.
  if (payload == last_resized_) return;
  last_resized_ = payload;
  events_->emit("resized", payload);
}

void AppWindow::on_destroy(GtkWidget*, gpointer data) {
  auto* self = static_cast<AppWindow*>(data);
  // Guards against a second destroy signal running the teardown and on_destroyed_ twice.
  if (self->destroyed_) return;
  self->destroyed_ = true;
  if (self->surface_) {
    g_signal_handlers_disconnect_by_data(self->surface_, self);
    self->surface_ = nullptr;
  }
  if (self->resized_source_) {
    g_source_remove(self->resized_source_);
    self->resized_source_ = 0;
  }
  // The callback runs last, after every hook and source of this object is cleared.
  if (self->on_destroyed_) self->on_destroyed_(*self);
}

}  // namespace vantrel::gui
