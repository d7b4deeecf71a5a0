// The windows of the native app by label, and the window operations the
// command table needs.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include "lib/core/command_router.h"
#include "lib/core/window_manager.h"
#include "lib/gui/app_window.h"

namespace vantrel::gui {

class GtkWindowManager final : public WindowManager {
 public:
  GtkWindowManager(GtkApplication* app, WebKitWebContext* context);
  ~GtkWindowManager() override;

  // The router every window's bridge dispatches into; set before any window
  // is created (the router is built from this manager).
  void set_router(const CommandRouter* router) { router_ = router; }

  // Creates a window (not yet shown). nullptr with `error` set when the
  // label is taken or the window could not be made.
  AppWindow* create(const WindowSpec& spec, std::string* error);
  AppWindow* find(const std::string& label) const;
  std::vector<std::string> labels() const;

  void open_editor(const EditorWindowRequest& request,
                   std::function<void(std::optional<std::string> error)> done) override;
  void minimize(const std::string& label) override;
  void maximize(const std::string& label) override;
  void unmaximize(const std::string& label) override;
  void close(const std::string& label) override;
  bool is_maximized(const std::string& label) override;
  void start_dragging(const std::string& label) override;

 private:
  void forget(AppWindow& window);

  GtkApplication* app_;
  WebKitWebContext* context_;
  const CommandRouter* router_ = nullptr;
  std::map<std::string, std::unique_ptr<AppWindow>> windows_;
};

}  // namespace vantrel::gui
