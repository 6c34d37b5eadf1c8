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

class GtkFileDialogs : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ::unsetenv("NESTKEEP_TEST_FILE_DIALOG");
    ::setenv("GTK_USE_PORTAL", "0", 1);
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
  // `act` is called on the main thread with the dialog once it is shown.
  platform::FileDialogOutcome run(const FileDialogRequest& request, std::function<void(GtkWindow*)> act) {
    platform::FileDialogOutcome outcome = std::unexpected(std::string("not run"));
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    std::thread worker([&] {
      outcome = platform::run_file_dialog(request);
      g_main_context_invoke(nullptr, +[](gpointer l) -> gboolean { g_main_loop_quit(static_cast<GMainLoop*>(l)); return G_SOURCE_REMOVE; }, loop);
    });
    struct Poll {
      std::function<void(GtkWindow*)> act;
      bool done = false;
    } poll{std::move(act)};
    const guint source = g_timeout_add(
        50,
        +[](gpointer data) -> gboolean {
          auto* p = static_cast<Poll*>(data);
          if (p->done) return G_SOURCE_CONTINUE;
          GList* windows = gtk_window_list_toplevels();
          for (GList* it = windows; it != nullptr; it = it->next) {
            if (GTK_IS_FILE_CHOOSER_DIALOG(it->data) || GTK_IS_MESSAGE_DIALOG(it->data)) {
              if (!gtk_widget_get_visible(GTK_WIDGET(it->data))) continue;
              p->done = true;
              p->act(GTK_WINDOW(it->data));
              break;
            }
          }
          g_list_free(windows);
          return G_SOURCE_CONTINUE;
        },
        &poll);
    g_main_loop_run(loop);
    g_source_remove(source);
    worker.join();
    g_main_loop_unref(loop);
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
    title = gtk_window_get_title(dialog);
    GSList* list = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(dialog));
    for (GSList* it = list; it != nullptr; it = it->next) filters.emplace_back(gtk_file_filter_get_name(GTK_FILE_FILTER(it->data)));
    g_slist_free(list);
    gtk_file_chooser_set_filename(GTK_FILE_CHOOSER(dialog), doc.c_str());
    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  });
  ASSERT_TRUE(outcome) << outcome.error();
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
  bool confirms = false;
  const auto outcome = run(request, [&](GtkWindow* dialog) {
    auto* chooser = GTK_FILE_CHOOSER(dialog);
    gchar* name = gtk_file_chooser_get_current_name(chooser);
    offered = name;
    g_free(name);
    confirms = gtk_file_chooser_get_do_overwrite_confirmation(chooser);
    gtk_file_chooser_set_current_folder(chooser, dir_.c_str());
    gtk_file_chooser_set_current_name(chooser, "Budget");
    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  });
  ASSERT_TRUE(outcome) << outcome.error();
  EXPECT_EQ(*outcome, std::optional<std::string>((dir_ / "Budget.nestkeep").string()));
  EXPECT_EQ(offered, "Épargne l’an 'x'.nestkeep");
  EXPECT_TRUE(confirms);
}

TEST_F(GtkFileDialogs, CancelAnswersNothing) {
  FileDialogRequest request;
  request.title = "Open";
  const auto outcome = run(request, [](GtkWindow* dialog) { gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL); });
  ASSERT_TRUE(outcome) << outcome.error();
  EXPECT_EQ(*outcome, std::nullopt);
}

TEST_F(GtkFileDialogs, AQuestionGuardsAFileThatOnlyGotItsExtension) {
  std::ofstream(dir_ / "Budget.nestkeep") << "x";
  FileDialogRequest request;
  request.kind = FileDialogRequest::Kind::Save;
  request.title = "Save";
  request.default_extension = "nestkeep";
  request.overwrite_question = "{name} already exists. Do you want to replace it?";
  int step = 0;
  std::string question;
  // The chooser, then the question (answered yes).
  std::function<void(GtkWindow*)> act;
  act = [&](GtkWindow* dialog) {
    if (GTK_IS_FILE_CHOOSER_DIALOG(dialog)) {
      gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), dir_.c_str());
      gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), "Budget");
      gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    } else {
      g_object_get(dialog, "text", &question, nullptr);
      gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_YES);
    }
    ++step;
  };
  platform::FileDialogOutcome outcome = std::unexpected(std::string("not run"));
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  std::thread worker([&] {
    outcome = platform::run_file_dialog(request);
    g_main_context_invoke(nullptr, +[](gpointer l) -> gboolean { g_main_loop_quit(static_cast<GMainLoop*>(l)); return G_SOURCE_REMOVE; }, loop);
  });
  struct Poll {
    std::function<void(GtkWindow*)>* act;
    GtkWindow* last = nullptr;
  } poll{&act};
  const guint source = g_timeout_add(
      50,
      +[](gpointer data) -> gboolean {
        auto* p = static_cast<Poll*>(data);
        GList* windows = gtk_window_list_toplevels();
        for (GList* it = windows; it != nullptr; it = it->next) {
          auto* w = GTK_WINDOW(it->data);
          if ((GTK_IS_FILE_CHOOSER_DIALOG(w) || GTK_IS_MESSAGE_DIALOG(w)) && gtk_widget_get_visible(GTK_WIDGET(w)) && w != p->last) {
            p->last = w;
            (*p->act)(w);
            break;
          }
        }
        g_list_free(windows);
        return G_SOURCE_CONTINUE;
      },
      &poll);
  g_main_loop_run(loop);
  g_source_remove(source);
  worker.join();
  g_main_loop_unref(loop);
  ASSERT_TRUE(outcome) << outcome.error();
  EXPECT_EQ(*outcome, std::optional<std::string>((dir_ / "Budget.nestkeep").string()));
  EXPECT_EQ(step, 2);
  EXPECT_EQ(question, "Budget.nestkeep already exists. Do you want to replace it?");
}

}  // namespace
}  // namespace nestkeep::host
