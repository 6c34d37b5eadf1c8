// GTK's chooser behind the dialog interface: shown on the main thread while a
// command thread waits, with the request's title and filters; the answer
// comes back to the waiting thread. Needs a display (skipped without one).
#include "host/file_dialogs_gtk.h"

#include <gtk/gtk.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/file_dialogs.h"

namespace nestkeep::host {
namespace {

namespace fs = std::filesystem;
using platform::FileDialogRequest;

// Runs `body` on a new thread once the main loop is running (so the thread
// never finds the main context free), and runs the loop until `body` ends.
void run_loop_with_worker(const std::function<void()>& body) {
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  std::thread worker;
  struct Start {
    std::thread* worker;
    const std::function<void()>* body;
    GMainLoop* loop;
  } start{&worker, &body, loop};
  g_idle_add(
      +[](gpointer data) -> gboolean {
        auto* s = static_cast<Start*>(data);
        *s->worker = std::thread([s] {
          (*s->body)();
          g_idle_add(+[](gpointer l) -> gboolean {
            g_main_loop_quit(static_cast<GMainLoop*>(l));
            return G_SOURCE_REMOVE;
          }, s->loop);
        });
        return G_SOURCE_REMOVE;
      },
      &start);
  g_main_loop_run(loop);
  worker.join();
  g_main_loop_unref(loop);
}

class GtkFileDialogs : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ::unsetenv("NESTKEEP_TEST_FILE_DIALOG");
    ::setenv("GTK_USE_PORTAL", "0", 1);
    ::setenv("GSETTINGS_BACKEND", "memory", 1);  // the chooser saves its state; keep it in memory
    has_display_ = gtk_init_check(nullptr, nullptr);
    if (has_display_) install_gtk_file_dialogs();
  }
  void SetUp() override {
    if (!has_display_) GTEST_SKIP() << "no display";
    std::string tmpl = (fs::temp_directory_path() / "nk-gtk-dialog-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // Runs the dialog from a worker thread while the main loop runs here;
  // `act` is called on the main thread with the dialog every 50 ms while it
  // is shown (the chooser loads folders in the background, so a step may
  // have to wait for it).
  platform::FileDialogOutcome run(const FileDialogRequest& request, std::function<void(GtkWindow*)> act) {
    platform::FileDialogOutcome outcome = std::unexpected(platform::FileError{0, "not run"});
    struct Poll {
      std::function<void(GtkWindow*)> act;
    } poll{std::move(act)};
    const guint source = g_timeout_add(
        50,
        +[](gpointer data) -> gboolean {
          auto* p = static_cast<Poll*>(data);
          GList* windows = gtk_window_list_toplevels();
          for (GList* it = windows; it != nullptr; it = it->next) {
            if (GTK_IS_FILE_CHOOSER_DIALOG(it->data) || GTK_IS_MESSAGE_DIALOG(it->data)) {
              if (!gtk_widget_get_visible(GTK_WIDGET(it->data))) continue;
              p->act(GTK_WINDOW(it->data));
              break;
            }
          }
          g_list_free(windows);
          return G_SOURCE_CONTINUE;
        },
        &poll);
    run_loop_with_worker([&] { outcome = platform::run_file_dialog(request); });
    g_source_remove(source);
    return outcome;
  }

  static inline bool has_display_ = false;
  fs::path dir_;
};

TEST_F(GtkFileDialogs, OpenShowsTheTitleAndFiltersAndAnswersTheChosenFile) {
  const fs::path doc = dir_ / "Épargne.nestkeep";
  std::ofstream(doc) << "x";
  FileDialogRequest request;
  request.title = "Ouvrir un patrimoine Nestkeep";
  request.filters = {{"Nestkeep (*.nestkeep)", {"*.nestkeep"}}, {"JSON (*.json)", {"*.json"}},
                     {"Tous les fichiers (*.*)", {"*.*"}}};
  std::string title;
  std::vector<std::string> filters;
  const auto outcome = run(request, [&](GtkWindow* dialog) {
    auto* chooser = GTK_FILE_CHOOSER(dialog);
    if (title.empty()) {
      title = gtk_window_get_title(dialog);
      GSList* list = gtk_file_chooser_list_filters(chooser);
      for (GSList* it = list; it != nullptr; it = it->next) {
        filters.emplace_back(gtk_file_filter_get_name(GTK_FILE_FILTER(it->data)));
      }
      g_slist_free(list);
      gtk_file_chooser_select_filename(chooser, doc.c_str());
      return;
    }
    gchar* selected = gtk_file_chooser_get_filename(chooser);
    const bool ready = selected != nullptr && doc == selected;
    g_free(selected);
    if (ready) gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  });
  ASSERT_TRUE(outcome) << outcome.error().message;
  EXPECT_EQ(*outcome, std::optional<std::string>(doc.string()));
  EXPECT_EQ(title, "Ouvrir un patrimoine Nestkeep");
  EXPECT_EQ(filters, (std::vector<std::string>{"Nestkeep (*.nestkeep)", "JSON (*.json)", "Tous les fichiers (*.*)"}));
}

TEST_F(GtkFileDialogs, SaveOffersTheSuggestedNameAndAddsTheExtension) {
  FileDialogRequest request;
  request.kind = FileDialogRequest::Kind::Save;
  request.title = "Save Nestkeep portfolio";
  request.filters = {{"Nestkeep (*.nestkeep)", {"*.nestkeep"}}};
  request.suggested_name = "Épargne l’an 'x'.nestkeep";
  request.default_extension = "nestkeep";
  std::string offered;
  std::string first_folder;
  bool confirms = false;
  const auto outcome = run(request, [&](GtkWindow* dialog) {
    auto* chooser = GTK_FILE_CHOOSER(dialog);
    if (first_folder.empty()) {  // known once the chooser has loaded its folder
      gchar* folder = gtk_file_chooser_get_current_folder(chooser);
      if (folder == nullptr) return;
      first_folder = folder;
      g_free(folder);
    }
    if (offered.empty()) {
      gchar* name = gtk_file_chooser_get_current_name(chooser);
      offered = name;
      g_free(name);
      confirms = gtk_file_chooser_get_do_overwrite_confirmation(chooser);
      gtk_file_chooser_set_current_folder(chooser, dir_.c_str());
      gtk_file_chooser_set_current_name(chooser, "Budget");
    }
    // Repeated until the chooser takes it (it may still be loading the folder).
    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  });
  ASSERT_TRUE(outcome) << outcome.error().message;
  EXPECT_EQ(*outcome, std::optional<std::string>((dir_ / "Budget.nestkeep").string()));
  EXPECT_EQ(offered, "Épargne l’an 'x'.nestkeep");
  EXPECT_TRUE(confirms);
  // Not the process's working folder: the user's documents, or home without them.
  const char* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
  const bool has_documents = documents != nullptr && g_file_test(documents, G_FILE_TEST_IS_DIR);
  EXPECT_EQ(first_folder, has_documents ? std::string(documents) : std::string(g_get_home_dir()));
}

TEST_F(GtkFileDialogs, CancelAnswersNothing) {
  FileDialogRequest request;
  request.title = "Open";
  const auto outcome = run(request, [](GtkWindow* dialog) { gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL); });
  ASSERT_TRUE(outcome) << outcome.error().message;
  EXPECT_EQ(*outcome, std::nullopt);
}

}  // namespace
}  // namespace nestkeep::host
