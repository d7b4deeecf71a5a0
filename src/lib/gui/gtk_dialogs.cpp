/*
 * Shows file pickers and message and confirm alerts without blocking, using GTK 4.8 widgets. Each
 * call puts the caller's callback (and, for a picker, the chooser) in a heap request and passes it
 * as the "response" signal's user data. The response handler takes ownership of that request,
 * destroys the dialog and then runs the callback. Dialogs are parented to the application's active
 * window, which may be null.
 */
#include "lib/gui/gtk_dialogs.h"

#include <memory>

namespace vantrel::gui {
namespace {

// GTK 4.8 (Debian 12) predates GtkFileDialog and GtkAlertDialog; the native
// file chooser and the message dialog give the same behaviour through their
// "response" signal.

struct PickRequest {
  // The reference returned by gtk_file_chooser_native_new, dropped in on_pick_response after the
  // dialog is destroyed.
  GtkFileChooserNative* chooser;
  std::function<void(PickResult)> done;
};

void on_pick_response(GtkNativeDialog* dialog, int response, gpointer data) {
  // Takes ownership of the request allocated in pick, so it is freed when this handler returns.
  std::unique_ptr<PickRequest> request(static_cast<PickRequest*>(data));
  PickResult result;
  if (response == GTK_RESPONSE_ACCEPT) {
    GFile* file = gtk_file_chooser_get_file(GTK_FILE_CHOOSER(dialog));
    // A chosen item for which g_file_get_path returns null becomes an error rather than an empty
    // path, which callers read as a cancel.
    char* path = file ? g_file_get_path(file) : nullptr;
    if (path)
      result.path = std::string(path);
    else
      result.error = "the chosen item has no local path";
    g_free(path);
    if (file) g_object_unref(file);
  }
  // Any other response (cancel, closed, Escape) is a cancel: path stays empty.
  gtk_native_dialog_destroy(dialog);
  // The callback runs last, once the dialog and the chooser are both released.
  g_object_unref(request->chooser);
  request->done(std::move(result));
}

struct AlertRequest {
  std::function<void(int)> done;
};

void on_alert_response(GtkDialog* dialog, int response, gpointer data) {
  // Takes ownership of the AlertRequest allocated in show_alert.
  std::unique_ptr<AlertRequest> request(static_cast<AlertRequest*>(data));
  gtk_window_destroy(GTK_WINDOW(dialog));
  request->done(response);
}

void show_alert(GtkWindow* parent, GtkMessageType type, GtkButtonsType buttons, const std::string& text,
                std::function<void(int)> done) {
  GtkWidget* dialog =
      gtk_message_dialog_new(parent, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                             type, buttons, "%s", text.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), "Vantrel");
  // The request is freed by on_alert_response when the dialog answers.
  g_signal_connect(dialog, "response", G_CALLBACK(on_alert_response), new AlertRequest{std::move(done)});
  gtk_window_present(GTK_WINDOW(dialog));
}

}  // namespace

void GtkDialogs::pick(Kind kind, std::function<void(PickResult)> done) {
  const GtkFileChooserAction action =
      kind == Kind::Folder ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN;
  // The parent is whatever window is active now, possibly null; a null title and null button
  // labels leave the defaults.
  GtkFileChooserNative* chooser = gtk_file_chooser_native_new(nullptr, parent(), action, nullptr, nullptr);
  if (!chooser) {
    PickResult failed;
    failed.error = "the dialog could not be created";
    // On failure the callback runs at once, before pick returns.
    done(std::move(failed));
    return;
  }
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
  gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(chooser), FALSE);
  if (kind == Kind::VtxFile) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, "Vantrel Backup");
    gtk_file_filter_add_suffix(filter, "vtx");
    gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(chooser), filter);
    g_object_unref(filter);
  }
  auto* request = new PickRequest{chooser, std::move(done)};
  g_signal_connect(chooser, "response", G_CALLBACK(on_pick_response), request);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
}

void GtkDialogs::message(const std::string& text, std::function<void()> done) {
  // Which button or close action ended the dialog is ignored.
  show_alert(parent(), GTK_MESSAGE_INFO, GTK_BUTTONS_OK, text, [done = std::move(done)](int) { done(); });
}

void GtkDialogs::confirm(const std::string& text, std::function<void(bool)> done) {
  // Only Yes gives true; No, closing the dialog or Escape all give false.
  show_alert(parent(), GTK_MESSAGE_QUESTION, GTK_BUTTONS_YES_NO, text,
             [done = std::move(done)](int response) { done(response == GTK_RESPONSE_YES); });
}

}  // namespace vantrel::gui
