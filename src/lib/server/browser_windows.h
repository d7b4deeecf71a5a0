// Browser mode has no native windows: the page opens editor tabs itself, and
// window operations have nothing to act on.
#pragma once

#include "lib/core/window_manager.h"

namespace vantrel {

class BrowserWindowManager : public WindowManager {
 public:
  void open_editor(const EditorWindowRequest&, std::function<void(std::optional<std::string>)> done) override {
    done(std::nullopt);
  }
  void minimize(const std::string&) override {}
  void maximize(const std::string&) override {}
  void unmaximize(const std::string&) override {}
  void close(const std::string&) override {}
  bool is_maximized(const std::string&) override { return false; }
  void start_dragging(const std::string&) override {}
};

// No system dialogs in browser mode: pickers fail with a reason, messages go
// to standard output and confirmations answer no.
class BrowserDialogs : public Dialogs {
 public:
  void pick(Kind kind, std::function<void(PickResult)> done) override;
  void message(const std::string& text, std::function<void()> done) override;
  void confirm(const std::string& text, std::function<void(bool)> done) override;
};

}  // namespace vantrel
