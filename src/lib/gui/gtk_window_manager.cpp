/*
 * Owns the app's windows, keyed by their unique labels, and carries out the window operations of
 * WindowManager. set_router must run before create, because every window is built with the router.
 * Each window gets a callback into forget, which drops it from the map and deletes it on a later
 * idle turn. The label-based operations do nothing for unknown labels, and is_maximized reports
 * false for them. The manager holds its own reference to the web context for as long as it lives.
 */
#include "lib/gui/gtk_window_manager.h"

namespace vantrel::gui {

GtkWindowManager::GtkWindowManager(GtkApplication* app, WebKitWebContext* context)
    : app_(app), context_(WEBKIT_WEB_CONTEXT(g_object_ref(context))) {}

GtkWindowManager::~GtkWindowManager() {
  // Windows are destroyed first, while the shared web context is still referenced.
  windows_.clear();
  g_object_unref(context_);
}

AppWindow* GtkWindowManager::create(const WindowSpec& spec, std::string* error) {
  if (!router_) {
    if (error) *error = "the command table is not ready";
    return nullptr;
  }
  if (spec.label.empty()) {
    if (error) *error = "a window needs a label";
    return nullptr;
  }
  if (windows_.count(spec.label)) {
    if (error) *error = "a window labelled " + spec.label + " already exists";
    return nullptr;
  }
  // The forget callback captures this; the destructor clears every window before the manager goes
  // away.
  auto window = std::make_unique<AppWindow>(app_, context_, *router_, spec, [this](AppWindow& gone) { forget(gone); });
  AppWindow* raw = window.get();
  windows_.emplace(spec.label, std::move(window));
  return raw;
}

void GtkWindowManager::forget(AppWindow& gone) {
  auto it = windows_.find(gone.label());
  // A window with this label may already be a newer one, for example after a closed label was
  // reused, and then a stale call must not remove it.
  if (it == windows_.end() || it->second.get() != &gone) return;
  // GTK is still inside the window's destroy signal: free it on the next turn.
  AppWindow* released = it->second.release();
  windows_.erase(it);
  g_idle_add_full(
      G_PRIORITY_DEFAULT_IDLE,
      [](gpointer data) -> gboolean {
        delete static_cast<AppWindow*>(data);
        return G_SOURCE_REMOVE;
      },
      released, nullptr);
}

AppWindow* GtkWindowManager::find(const std::string& label) const {
  auto it = windows_.find(label);
  return it == windows_.end() ? nullptr : it->second.get();
}

std::vector<std::string> GtkWindowManager::labels() const {
  std::vector<std::string> out;
  for (const auto& entry : windows_) out.push_back(entry.first);
  return out;
}

void GtkWindowManager::open_editor(const EditorWindowRequest& request,
                                   std::function<void(std::optional<std::string> error)> done) {
  // An existing window with the label is brought forward instead of failing; done runs
  // synchronously either way.
  if (AppWindow* existing = find(request.label)) {
    existing->present();
    done(std::nullopt);
    return;
  }
  WindowSpec spec;
  spec.label = request.label;
  spec.title = request.title;
  spec.path = request.path;
  spec.width = request.width;
  spec.height = request.height;
  spec.decorated = true;
  std::string error;
  AppWindow* window = create(spec, &error);
  if (!window) {
    // done receives the reason create gave, such as a missing router.
    done(error);
    return;
  }
  window->present();
  done(std::nullopt);
}

void GtkWindowManager::minimize(const std::string& label) {
  if (AppWindow* w = find(label)) w->minimize();
}
void GtkWindowManager::maximize(const std::string& label) {
  if (AppWindow* w = find(label)) w->maximize();
}
void GtkWindowManager::unmaximize(const std::string& label) {
  if (AppWindow* w = find(label)) w->unmaximize();
}
void GtkWindowManager::close(const std::string& label) {
  if (AppWindow* w = find(label)) w->close_soon();
}
bool GtkWindowManager::is_maximized(const std::string& label) {
  AppWindow* w = find(label);
  // False for an unknown label.
  return w && w->is_maximized();
}
void GtkWindowManager::start_dragging(const std::string& label) {
  if (AppWindow* w = find(label)) w->start_dragging();
}

}  // namespace vantrel::gui
