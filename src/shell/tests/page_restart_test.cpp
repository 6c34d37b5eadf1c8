// What a page restarted after its web process ended opens, and what the
// commands around it hand to the application: the start-up document, the
// note of the open document, and the interface language of saved settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "files/file_commands.h"
#include "shell/interface_language.h"
#include "shell/page_restart.h"
#include "shell/settings_store.h"
#include "shell/shell_commands.h"
#include "shell/tests/recording_app.h"
#include "shell/tests/settings_test_support.h"

namespace nestkeep::shell {
namespace {

using namespace std::chrono_literals;
using Clock = PageRestartRecord::Clock;

// One step of a window's life: the page notes its document ("note"), or its
// web process ends at a time after the start ("end", with what it answers).
struct Step {
  enum Kind { note, end } kind;
  std::string path;  // note: the document; end: the document opened again
  std::chrono::seconds at{0};
  bool skipped = false;
  bool reload = true;
};

struct RestartCase {
  const char* name;
  std::vector<Step> steps;
  std::optional<std::string> after;  // document_after_restart() at the end
};

class PageRestartRecordCases : public ::testing::TestWithParam<RestartCase> {};

TEST_P(PageRestartRecordCases, OpensTheNotedDocumentUnlessTheProcessEndsAgainSoon) {
  PageRestartRecord record;
  const auto start = Clock::now();
  for (const Step& step : GetParam().steps) {
    if (step.kind == Step::note) {
      record.note_open_document(step.path);
      continue;
    }
    const auto restart = record.page_ended(start + step.at);
    EXPECT_EQ(restart.reopened, step.path) << "at " << step.at.count() << " s";
    EXPECT_EQ(restart.skipped, step.skipped) << "at " << step.at.count() << " s";
    EXPECT_EQ(restart.reload, step.reload) << "at " << step.at.count() << " s";
  }
  EXPECT_EQ(record.document_after_restart(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageRestartRecordCases,
    ::testing::Values(
        RestartCase{"NeverRestarted", {{Step::note, "/d/a.nestkeep"}}, std::nullopt},
        RestartCase{"TheOpenDocument", {{Step::note, "/d/a.nestkeep"}, {Step::end, "/d/a.nestkeep", 5s}}, "/d/a.nestkeep"},
        RestartCase{"TheLastNoted",
                    {{Step::note, "/d/a.nestkeep"}, {Step::note, "/d/b.nestkeep"}, {Step::end, "/d/b.nestkeep", 5s}},
                    "/d/b.nestkeep"},
        RestartCase{"NoneOpen", {{Step::note, "/d/a.nestkeep"}, {Step::note, ""}, {Step::end, "", 5s}}, ""},
        // The reloaded page has not noted its document yet: nothing to open.
        RestartCase{"EndedBeforeTheNewPageNoted",
                    {{Step::note, "/d/a.nestkeep"}, {Step::end, "/d/a.nestkeep", 5s}, {Step::end, "", 200s}},
                    ""},
        RestartCase{"EndedAgainSoonAfterARestart",
                    {{Step::note, "/d/a.nestkeep"},
                     {Step::end, "/d/a.nestkeep", 5s},
                     {Step::note, "/d/a.nestkeep"},
                     {Step::end, "", 30s, true}},
                    ""},
        // The third quick end in a row is not reloaded; a later end, long
        // after, is again.
        RestartCase{"EndedSoonAfterEachRestart",
                    {{Step::end, "", 0s},
                     {Step::end, "", 10s},
                     {Step::end, "", 20s},
                     {Step::end, "", 30s, false, false},
                     {Step::end, "", 200s}},
                    ""},
        RestartCase{"EndedAgainLongAfter",
                    {{Step::note, "/d/a.nestkeep"},
                     {Step::end, "/d/a.nestkeep", 5s},
                     {Step::note, "/d/a.nestkeep"},
                     {Step::end, "/d/a.nestkeep", 70s}},
                    "/d/a.nestkeep"}),
    [](const auto& info) { return std::string(info.param.name); });

// An application whose page may have restarted, and which records what the
// commands hand to it.
class RestartingApp : public RecordingApp {
 public:
  void set_interface_language(const std::string& tag) override { languages.push_back(tag); }
  void note_open_document(const std::string& path) override { notes.push_back(path); }
  std::optional<std::string> restarted_page_document() override { return restarted; }
  std::optional<std::string> restarted;
  std::vector<std::string> languages;
  std::vector<std::string> notes;
};

class RestartCommandsTest : public ::testing::Test {
 protected:
  testing_support::TempFolder folder;
  std::string write(const std::string& name, const std::string& text) {
    const auto path = folder.path() / name;
    testing_support::write_file(path, text);
    return path.string();
  }
  RestartingApp app;
};

TEST_F(RestartCommandsTest, TheStartUpDocumentOfARestartedPageIsTheOneThatWasOpen) {
  const std::string named = write("named.nestkeep", "named");
  const std::string open = write("open.nestkeep", "open");
  const std::vector<std::string> command_line = {"/opt/nestkeep", named};

  // Never restarted: the command line's document.
  EXPECT_EQ(startup_vorevi_file(app, command_line), files::read_vorevi_file(named));
  // Restarted with a document open: that one, not the command line's.
  app.restarted = open;
  EXPECT_EQ(startup_vorevi_file(app, command_line), files::read_vorevi_file(open));
  // Restarted with none open: none.
  app.restarted = "";
  auto none = startup_vorevi_file(app, command_line);
  ASSERT_TRUE(none) << none.error();
  EXPECT_TRUE(none->is_null());
}

TEST_F(RestartCommandsTest, TheNoteKeepsOnlyAPathThePageCouldOpenAgain) {
  for (const std::string path : {std::string("/d/Family.nestkeep"), std::string(), std::string("/d/Fam\xE9.nestkeep"),
                                 std::string("/d/a\0b.nestkeep", 15)}) {
    auto result = note_open_document(app, path);
    ASSERT_TRUE(result) << result.error();
  }
  EXPECT_EQ(app.notes, (std::vector<std::string>{"/d/Family.nestkeep", "", "", ""}));
}

TEST(InterfaceLanguage, EachLocaleHasTheTagOfThePagesFormattersAndNothingElseHasOne) {
  const std::vector<std::pair<std::string, std::string>> tags = {
      {"fr", "fr-FR"}, {"en", "en-US"}, {"de", "de-DE"}, {"it", "it-IT"}, {"hr", "hr-HR"},
      {"lt", "lt-LT"}, {"es", "es-ES"}, {"pt", "pt-PT"}, {"nl", "nl-NL"}, {"pl", "pl-PL"},
      {"ro", "ro-RO"}, {"cs", "cs-CZ"}, {"sv", "sv-SE"}, {"da", "da-DK"}};
  for (const auto& [locale, tag] : tags) EXPECT_EQ(interface_language_tag(locale), tag) << locale;
  for (const char* other : {"", "DE", "de-DE", "ja", "en "}) EXPECT_FALSE(interface_language_tag(other)) << other;
}

TEST(InterfaceLanguage, ComesFromTheSettingsLocaleOnlyWhenItIsSupported) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {R"({"locale":"de","version":7})", "de-DE"},
      {R"({"version":7})", std::nullopt},
      {R"({"locale":"ja"})", std::nullopt},
      {R"({"locale":7})", std::nullopt},
      {R"(["de"])", std::nullopt},
      {"not json", std::nullopt},
  };
  for (const auto& [text, tag] : cases) EXPECT_EQ(interface_language_from_settings(text), tag) << text;
}

// Through the process-wide store, with the test's data folder.
TEST(InterfaceLanguage, SavedSettingsHandTheirLanguageToTheWebView) {
  testing_support::TempFolder data;
  ASSERT_EQ(::setenv("LOCALAPPDATA", data.path().c_str(), 1), 0);
  if (settings_store().path() != data.settings_path()) GTEST_SKIP() << "the process-wide store already exists";
  RestartingApp app;
  ASSERT_TRUE(save_app_settings(app, R"({"locale":"de"})"));
  ASSERT_TRUE(save_app_settings(app, R"({"version":7})"));
  ASSERT_TRUE(save_app_settings(app, R"({"locale":"sv"})"));
  EXPECT_FALSE(save_app_settings(app, R"(["fr"])"));
  EXPECT_EQ(app.languages, (std::vector<std::string>{"de-DE", "sv-SE"}));
}

}  // namespace
}  // namespace nestkeep::shell
