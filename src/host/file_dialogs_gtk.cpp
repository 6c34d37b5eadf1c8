#include "host/file_dialogs_gtk.h"

#include <gtk/gtk.h>

#include <future>
#include <memory>
#include <string>

#include "host/main_thread.h"
#include "platform/file_dialogs.h"

namespace nestkeep::host {

namespace {

using platform::FileDialogOutcome;
using platform::FileDialogRequest;

// A pattern that matches regardless of letter case, as the document filters
// do elsewhere: "*.nestkeep" -> "*.[nN][eE]...". "*.*" means every file.
std::string chooser_pattern(const std::string& pattern) {
  if (pattern == "*.*" || pattern == "*") return "*";
  std::string out;
  for (const char c : pattern) {
    const bool lower = c >= 'a' && c <= 'z', upper = c >= 'A' && c <= 'Z';
    if (lower || upper) {
      const char l = lower ? c : static_cast<char>(c - 'A' + 'a');
      const char u = upper ? c : static_cast<char>(c - 'a' + 'A');
      out += '[';
      out += l;
      out += u;
      out += ']';
    } else {
      out += c;
    }
  }
  return out;
}

// The application's visible main window, to keep the dialog on top of it.
GtkWindow* parent_window() {
  GList* windows = gtk_window_list_toplevels();
  GtkWindow* parent = nullptr;
  for (GList* it = windows; it != nullptr; it = it->next) {
    auto* window = GTK_WINDOW(it->data);
    if (gtk_widget_get_visible(GTK_WIDGET(window)) && gtk_window_get_window_type(window) == GTK_WINDOW_TOPLEVEL &&
        gtk_window_get_transient_for(window) == nullptr) {
      parent = window;
      if (gtk_window_is_active(window)) break;
    }
  }
  g_list_free(windows);
  return parent;
}

struct ChooseJob {
  FileDialogRequest request;
  std::promise<FileDialogOutcome> answer;
};

std::string default_save_folder() {
  for (const char* candidate : {g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS), g_get_home_dir()}) {
    if (candidate != nullptr && g_file_test(candidate, G_FILE_TEST_IS_DIR)) return candidate;
  }
  return {};
}

// Runs on the main thread: shows the chooser without blocking the loop and
// answers from its response signal.
void show_chooser(std::shared_ptr<ChooseJob> job) {
  const auto& r = job->request;
  const bool save = r.kind == FileDialogRequest::Kind::Save;
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
      r.title.c_str(), parent_window(), save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN, nullptr,
      nullptr);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  auto* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_local_only(chooser, TRUE);
  gtk_file_chooser_set_select_multiple(chooser, FALSE);
  for (const auto& f : r.filters) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, f.name.c_str());
    for (const auto& p : f.patterns) gtk_file_filter_add_pattern(filter, chooser_pattern(p).c_str());
    gtk_file_chooser_add_filter(chooser, filter);  // takes the floating reference
  }
  if (save) {
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, r.confirm_overwrite ? TRUE : FALSE);
    // Without a folder of its own the chooser would start in the process's
    // working folder; a document goes to the user's documents (or home).
    const std::string folder = r.initial_folder.empty() ? default_save_folder() : r.initial_folder;
    if (!folder.empty()) gtk_file_chooser_set_current_folder(chooser, folder.c_str());
    // The name is handed over as data; nothing in it is interpreted.
    gtk_file_chooser_set_current_name(chooser, r.suggested_name.c_str());
  }

  // Owned by the signal handler, which runs exactly once.
  auto* holder = std::make_unique<std::shared_ptr<ChooseJob>>(std::move(job)).release();
  g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkNativeDialog* native, gint response, gpointer data) {
                     std::unique_ptr<std::shared_ptr<ChooseJob>> held(static_cast<std::shared_ptr<ChooseJob>*>(data));
                     FileDialogOutcome outcome = std::optional<std::string>();
                     if (response == GTK_RESPONSE_ACCEPT) {
                       gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(native));
                       if (name != nullptr) {
                         outcome = std::optional<std::string>(name);
                         g_free(name);
                       } else {
                         outcome = std::unexpected(platform::FileError{0, "Selected file path could not be decoded"});
                       }
                     }
                     (*held)->answer.set_value(std::move(outcome));
                     g_object_unref(native);
                   }),
                   holder);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

struct ConfirmJob {
  std::string title;
  std::string question;
  std::promise<std::expected<bool, platform::FileError>> answer;
};

void show_question(std::shared_ptr<ConfirmJob> job) {
  GtkWidget* dialog = gtk_message_dialog_new(parent_window(), GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION,
                                             GTK_BUTTONS_YES_NO, "%s", job->question.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), job->title.c_str());
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_NO);
  auto* holder = std::make_unique<std::shared_ptr<ConfirmJob>>(std::move(job)).release();
  g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkDialog* d, gint response, gpointer data) {
                     std::unique_ptr<std::shared_ptr<ConfirmJob>> held(static_cast<std::shared_ptr<ConfirmJob>*>(data));
                     (*held)->answer.set_value(response == GTK_RESPONSE_YES);
                     gtk_widget_destroy(GTK_WIDGET(d));
                   }),
                   holder);
  gtk_widget_show(dialog);
}

// Waiting for the main thread on the main thread would never end.
constexpr const char* kWrongThread = "The file dialog cannot be shown from the main thread";
bool on_main_thread() { return g_main_context_is_owner(g_main_context_default()) != FALSE; }

}  // namespace

void install_gtk_file_dialogs() {
  platform::FileDialogBackend backend;
  // Both run on a command thread: the dialog goes to the main thread and the
  // command waits for the user's answer.
  backend.choose = [](const FileDialogRequest& request) -> FileDialogOutcome {
    if (on_main_thread()) return std::unexpected(platform::FileError{0, kWrongThread});
    auto job = std::make_shared<ChooseJob>();
    job->request = request;
    auto answer = job->answer.get_future();
    post_to_main([job] { show_chooser(job); });
    return answer.get();
  };
  backend.confirm = [](const std::string& title, const std::string& question) -> std::expected<bool, platform::FileError> {
    if (on_main_thread()) return std::unexpected(platform::FileError{0, kWrongThread});
    auto job = std::make_shared<ConfirmJob>();
    job->title = title;
    job->question = question;
    auto answer = job->answer.get_future();
    post_to_main([job] { show_question(job); });
    return answer.get();
  };
  platform::set_file_dialog_backend(std::move(backend));
}

}  // namespace nestkeep::host
