// What commands need from the windowing system. The GTK backend implements it
// for the native app; browser mode has its own (tabs are opened by the page).
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vantrel {

struct EditorWindowRequest {
  std::string label;  // "editor-" + id with '-' replaced by '_'
  std::string path;   // "/editor?id=" + id, unencoded
  std::string title;  // itemTitle + " - Vantrel"
  int width = 900;
  int height = 700;
};

class WindowManager {
 public:
  virtual ~WindowManager() = default;
  // Focuses the window with that label if it exists, else creates it.
  // done(nullopt) on success, done(reason) when creation failed.
  virtual void open_editor(const EditorWindowRequest& request,
                           std::function<void(std::optional<std::string> error)> done) = 0;
  virtual void minimize(const std::string& label) = 0;
  virtual void maximize(const std::string& label) = 0;
  virtual void unmaximize(const std::string& label) = 0;
  virtual void close(const std::string& label) = 0;
  virtual bool is_maximized(const std::string& label) = 0;
  virtual void start_dragging(const std::string& label) = 0;
};

// System dialogs. Results arrive later on the loop thread.
struct PickResult {
  std::optional<std::string> path;   // nullopt: cancelled
  std::optional<std::string> error;  // the system's reason when the dialog failed
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  enum class Kind { AnyFile, VtxFile, Folder };
  virtual void pick(Kind kind, std::function<void(PickResult)> done) = 0;
  virtual void message(const std::string& text, std::function<void()> done) = 0;
  virtual void confirm(const std::string& text, std::function<void(bool)> done) = 0;
};

}  // namespace vantrel
