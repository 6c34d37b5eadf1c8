/*
 * Checks the helpers that complete a file name, choose the dialog language and look up dialog
 * texts, then drives run_file_dialog without a window. For the latter, ScriptedDialogs names a
 * file of answers in an environment variable before the dialog runs. Successive dialogs use up the
 * lines of that file in order, and each step is logged as one JSON object per line, which the test
 * reads back.
 */
#include "platform/file_dialogs.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/file_dialogs_text.h"

namespace nestkeep::platform {
namespace {

namespace fs = std::filesystem;

struct ExtensionCase {
  std::string typed;
  std::string saved;
};

class DefaultExtension : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(DefaultExtension, IsAddedToANameWithoutOne) {
  EXPECT_EQ(with_default_extension(GetParam().typed, "nestkeep"), GetParam().saved);
}

// An extension counts only if something follows a dot inside the file name: "Budget.2026" stays as
// typed, but the dot in the folder "h.d" and the leading one in ".hidden" do not count. "Budget."
// gets the extension without a second dot, and "NESTKEEP" is kept in its own case.
INSTANTIATE_TEST_SUITE_P(Cases, DefaultExtension,
                         ::testing::Values(ExtensionCase{"/h/Budget", "/h/Budget.nestkeep"},
                                           ExtensionCase{"/h/Budget.nestkeep", "/h/Budget.nestkeep"},
                                           ExtensionCase{"/h/Budget.NESTKEEP", "/h/Budget.NESTKEEP"},
                                           ExtensionCase{"/h/Budget.2026", "/h/Budget.2026"},
                                           ExtensionCase{"/h/Budget.", "/h/Budget.nestkeep"},
                                           ExtensionCase{"/h/.hidden", "/h/.hidden.nestkeep"},
                                           ExtensionCase{"/h.d/Budget", "/h.d/Budget.nestkeep"},
                                           ExtensionCase{"Budget", "Budget.nestkeep"}));

struct LocaleCase {
  std::optional<std::string> settings;
  std::string locale;
};

class SettingsLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(SettingsLocale, IsOneOfTheTenOrEnglish) {
  EXPECT_EQ(dialog_locale_from_settings(GetParam().settings), GetParam().locale);
}

// The code must match exactly: "De" and "de-DE" give English although "de" has texts of its own. A
// null value, an array at the top, broken JSON and absent settings fall back in the same way,
// without an error.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsLocale,
                         ::testing::Values(LocaleCase{R"({"locale":"hr"})", "hr"}, LocaleCase{R"({"locale":"nl"})", "nl"},
                                           LocaleCase{R"({"locale":"sv"})", "en"},
                                           LocaleCase{R"({"locale":"de-DE"})", "en"},
                                           LocaleCase{R"({"locale":"De"})", "en"},
                                           LocaleCase{R"({"locale":null})", "en"}, LocaleCase{R"(["fr"])", "en"},
                                           LocaleCase{"{", "en"}, LocaleCase{std::nullopt, "en"}));

TEST(DialogText, UnknownLocalesSpeakEnglishAndUnknownKeysNothing) {
  // The German text writes its umlauts as "oe", and the comparison is exact.
  EXPECT_EQ(dialog_text("de", "open_title"), "Nestkeep Vermoegen oeffnen");
  EXPECT_EQ(dialog_text("es", "save_title"), dialog_text("pt", "save_title"));
  // Label and pattern share one text, separated by "|".
  EXPECT_EQ(dialog_text("pl", "all_files"), "Wszystkie pliki (*.*)|*.*");
  EXPECT_EQ(dialog_text("xx", "open_title"), "Open Nestkeep portfolio");
  // The locale is known here, so the empty answer comes from the key alone.
  EXPECT_EQ(dialog_text("fr", "other"), "");
}

// The test seam: answers come from a file, requests go to "<file>.log".
class ScriptedDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "nk-dialog-seam-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    answers_ = (dir_ / "answers").string();
    ::setenv("NESTKEEP_TEST_FILE_DIALOG", answers_.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("NESTKEEP_TEST_FILE_DIALOG");
    fs::remove_all(dir_);
  }
  // Replaces the whole script, so a test gives all its answers in one call. The stream closes at
  // the end of the statement, which puts the lines in the file before a dialog reads them.
  void answer(const std::string& lines) { std::ofstream(answers_, std::ios::binary) << lines; }
  std::vector<nlohmann::json> log() const {
    std::ifstream in(answers_ + ".log");
    std::vector<nlohmann::json> out;
    // parse throws on a line that is not JSON, so a damaged log fails the test.
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  static FileDialogRequest save_request() {
    FileDialogRequest r;
    r.kind = FileDialogRequest::Kind::Save;
    r.title = "Save Nestkeep portfolio";
    r.filters = {{"Nestkeep (*.nestkeep)", {"*.nestkeep"}}};
    // The apostrophe and the curly quotes have to arrive in the log unchanged.
    r.suggested_name = "l'an ‘x’.nestkeep";
    r.default_extension = "nestkeep";
    r.overwrite_question = "{name} already exists. Do you want to replace it?";
    return r;
  }
  fs::path dir_;
  std::string answers_;
};

TEST_F(ScriptedDialogs, AnswerInOrderAndRecordEachStep) {
  // The name with its extension must exist, since the answers below give "taken" without one and
  // the question appears only for an existing file.
  std::ofstream(dir_ / "taken.nestkeep") << "x";
  const std::string folder = dir_.string();
  // Six answers, seven logged steps: the first save chooses, is declined, chooses again and is
  // confirmed (4), the second is cancelled (1), the third fails (1), and the fourth asks but finds
  // no answer (1).
  answer("path=" + folder + "/taken\nkeep\npath=" + folder + "/taken\nreplace\ncancel\nerror=boom\n");
  EXPECT_EQ(run_file_dialog(save_request()).value(), folder + "/taken.nestkeep");
  // Cancelling is a success without a path, so callers can tell it from a failure.
  EXPECT_EQ(run_file_dialog(save_request()).value(), std::nullopt);
  EXPECT_EQ(run_file_dialog(save_request()).error().message, "boom");
  EXPECT_FALSE(run_file_dialog(save_request()));  // nothing left

  const auto steps = log();
  ASSERT_EQ(steps.size(), 7u);
  EXPECT_EQ(steps[0]["step"], "choose");
  EXPECT_EQ(steps[0]["kind"], "save");
  EXPECT_EQ(steps[0]["title"], "Save Nestkeep portfolio");
  EXPECT_EQ(steps[0]["suggestedName"], "l'an ‘x’.nestkeep");
  EXPECT_EQ(steps[1]["step"], "confirm");
  // {name} is filled with the file name alone, without its folder.
  EXPECT_EQ(steps[1]["question"], "taken.nestkeep already exists. Do you want to replace it?");
  // Declining shows the chooser again with the name that was refused.
  EXPECT_EQ(steps[2]["suggestedName"], "taken.nestkeep");
}

TEST_F(ScriptedDialogs, PathsWithAccentsComeBackIntact) {
  answer("path=/home/zoé/Épargne.nestkeep\n");
  // Only the title is set; the path must come back byte for byte, including its multi-byte
  // letters.
  FileDialogRequest open;
  open.title = "Open";
  EXPECT_EQ(run_file_dialog(open).value(), "/home/zoé/Épargne.nestkeep");
}

}  // namespace
}  // namespace nestkeep::platform
