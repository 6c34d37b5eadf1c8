/*
 * Runs the desktop shell commands directly, without the catalogue or a dispatcher, and checks both
 * the value returned and the effect outside. The fixture gives each test its own temporary folder
 * and, through an environment variable, makes the opener write addresses to a log file there, so a
 * test can read what would have been opened. Quitting is seen through the RecordingApp. The
 * startup tests pass a made-up command line and use real files in the folder.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "files/file_commands.h"
#include "shell/shell_commands.h"
#include "shell/tests/recording_app.h"

namespace fs = std::filesystem;

namespace nestkeep::shell {
namespace {

// Reads in binary, so the bytes are compared unchanged. A file that cannot be opened gives an
// empty string and no error.
std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Owns the folder and the opener's log for one test. SetUp only names the log; the file appears
// when something is opened, so its absence is evidence too.
class DesktopCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // Two random numbers in the name keep test processes that run at the same time out of each
    // other's folders, which matters because TearDown deletes the whole folder.
    dir_ = fs::temp_directory_path() / ("nk-desktop-commands-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir_);
    log_ = dir_ / "opened.txt";
    ::setenv("NESTKEEP_TEST_OPENER_LOG", log_.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("NESTKEEP_TEST_OPENER_LOG");
    fs::remove_all(dir_);
  }
  fs::path dir_;
  fs::path log_;
  RecordingApp app_;
};

struct UrlCase {
  std::string url;
  std::string error;   // "" when the address opens
  std::string opened;  // what the opener receives
};

// The opened form is the normalised address: scheme and host go to lower case while the path keeps
// its case, outer spaces are dropped, an inner one becomes %20, and a non-ASCII host turns into
// its xn-- form. Shell characters such as $(id) arrive literally. A well-formed address of another
// scheme gets the HTTPS message, whereas one without a scheme, without a host or with a port above
// 65535 is invalid.
TEST_F(DesktopCommandsTest, OpenExternalUrlChecksTheAddressAndOpensTheCheckedForm) {
  const std::vector<UrlCase> cases = {
      {"https://example.com/docs/guide", "", "https://example.com/docs/guide"},
      {"HTTPS://Example.com/Guide", "", "https://example.com/Guide"},
      {"  https://example.com/a b  ", "", "https://example.com/a%20b"},
      {"https://example.com/?q=1&r=$(id)#top", "", "https://example.com/?q=1&r=$(id)#top"},
      {"https://münchen.de", "", "https://xn--mnchen-3ya.de/"},
      {"http://example.com", "External URL must use HTTPS", ""},
      {"mailto:someone@example.com", "External URL must use HTTPS", ""},
      {"file:///etc/passwd", "External URL must use HTTPS", ""},
      {"javascript:alert(1)", "External URL must use HTTPS", ""},
      {"example.com", "External URL is invalid", ""},
      {"", "External URL is invalid", ""},
      {"https://", "External URL is invalid", ""},
      {"https://exa mple.com/", "External URL is invalid", ""},
      {"https://example.com:99999/", "External URL is invalid", ""},
  };
  for (const auto& c : cases) {
    // Without this, the log of an earlier case would still exist and the check that a refused
    // address opened nothing would fail.
    fs::remove(log_);
    auto result = open_external_url(app_, c.url);
    if (c.error.empty()) {
      ASSERT_TRUE(result) << c.url << ": " << result.error();
      EXPECT_TRUE(result->is_null());
      // Comparing the whole log, with its single line end, also shows that the address was opened
      // once and not twice.
      EXPECT_EQ(read_file(log_), c.opened + "\n") << c.url;
    } else {
      ASSERT_FALSE(result) << c.url;
      EXPECT_EQ(result.error(), c.error) << c.url;
      EXPECT_FALSE(fs::exists(log_)) << c.url;
    }
  }
}

// The log is pointed into a folder that was never created, so the opener fails with error 2 after
// the address has passed its check. The system's text must follow the command's own prefix.
TEST_F(DesktopCommandsTest, OpenExternalUrlReportsTheSystemsFailure) {
  ::setenv("NESTKEEP_TEST_OPENER_LOG", (dir_ / "missing-folder" / "opened.txt").c_str(), 1);
  auto result = open_external_url(app_, "https://example.com/");
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "Unable to open the external URL: No such file or directory (os error 2)");
}

TEST_F(DesktopCommandsTest, QuitAppAsksForExitCodeZeroAndAnswersNull) {
  auto result = quit_app(app_);
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->is_null());
  EXPECT_EQ(app_.exit_code, 0);
}

// The program's own path, a file with another extension and an option are all passed over, and
// finding no document is a null result, not an error.
TEST_F(DesktopCommandsTest, StartupVoreviFileIsNullWithoutADocumentArgument) {
  const std::vector<std::string> command_line = {"/opt/nestkeep", "notes.txt", "--verbose"};
  auto result = startup_vorevi_file(command_line);
  ASSERT_TRUE(result) << result.error();
  EXPECT_TRUE(result->is_null());
}

// "other.nestkeep.bak" is skipped because the extension must come last, and the first match wins:
// "second.nestkeep" does not exist, so choosing it could not give the expected answer.
TEST_F(DesktopCommandsTest, StartupVoreviFileReadsTheDocumentByItsAbsolutePath) {
  std::ofstream(dir_ / "Family.nestkeep") << "{}";
  const auto previous = fs::current_path();
  // The document is named relative to the current folder, which belongs to the whole process. No
  // check that could leave the test early stands between this change and the restoring below, so
  // later tests keep their folder.
  fs::current_path(dir_);
  const std::vector<std::string> command_line = {"/opt/nestkeep", "other.nestkeep.bak", "Family.nestkeep",
                                                 "second.nestkeep"};
  auto first = startup_vorevi_file(command_line);
  auto again = startup_vorevi_file(command_line);
  auto direct = files::read_vorevi_file((dir_ / "Family.nestkeep").string());
  fs::current_path(previous);
  // Exactly what read_vorevi_file answers for that file, on every call.
  EXPECT_EQ(first, direct);
  EXPECT_EQ(again, direct);
}

TEST_F(DesktopCommandsTest, StartupVoreviFileRefusesAPathThatIsNotUtf8InsteadOfChangingIt) {
  const std::string name = "Fam\xE9lia.nestkeep";  // Latin-1, not UTF-8
  // The file really exists under this name, so the refusal is about the name's encoding and not
  // about a missing file.
  std::ofstream(dir_ / name) << "{}";
  const std::string path = (dir_ / name).string();
  auto result = startup_vorevi_file({"/opt/nestkeep", path});
  ASSERT_FALSE(result);
  // The byte E9 cannot stand alone in UTF-8, so the message shows U+FFFD (EF BF BD) in its place
  // and remains valid text itself.
  EXPECT_EQ(result.error(), "The document path is not valid UTF-8 text and cannot be opened: " + dir_.string() +
                                "/Fam\xEF\xBF\xBDlia.nestkeep");
}

}  // namespace
}  // namespace nestkeep::shell
