// System dialogs of the native app. All are asynchronous: the caller's
// callback runs later on the loop thread while every window stays usable.
#pragma once

#include <gtk/gtk.h>

#include "lib/core/window_manager.h"

namespace vantrel::gui {

class GtkDialogs final : public Dialogs {
 public:
  explicit GtkDialogs(GtkApplication* app) : app_(app) {}

  void pick(Kind kind, std::function<void(PickResult)> done) override;
  void message(const std::string& text, std::function<void()> done) override;
  void confirm(const std::string& text, std::function<void(bool)> done) override;

 private:
  // Dialogs belong to the window the user is working in.
  GtkWindow* parent() const { return gtk_application_get_active_window(app_); }

  GtkApplication* app_;
};

}  // namespace vantrel::gui
