// A settings writer killed with SIGKILL at random points of its saves leaves
// either the previous or the new complete file, never a broken or missing one,
// and the next save clears any temporary file it left behind. The writer runs
// in a forked child process so that it can be killed for real.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "shell/settings_store.h"
#include "shell/tests/settings_test_support.h"
#include "shell/window_geometry.h"

namespace nestkeep::shell {
namespace {

using testing_support::read_file;
using testing_support::stray_files;
using testing_support::TempFolder;

constexpr std::size_t kPayloadBytes = 48 * 1024;  // a larger file keeps the writer busy longer

// Generation g of the page's content: its payload is derived from g, so a
// file that mixes two versions is caught.
std::string page_content(int g) {
  SettingsMap content = {{"generation", g}, {"payload", std::string(kPayloadBytes, char('a' + g % 26))}};
  return content.dump();
}

[[noreturn]] void write_forever(const std::string& path) {
  SettingsStore store(path);
  for (int g = 1;; ++g) {
    if (g % 3 == 0) {
      (void)save_window_geometry(store, {1, "screen", 800.0 + g % 1000, 600, 0, 0, false});
    } else {
      (void)store_app_settings(store, page_content(g));
    }
  }
}

// Whether `text` is one complete version that either writer could have made.
::testing::AssertionResult is_complete_version(const std::string& text) {
  auto parsed = parse_settings_object(text);
  if (!parsed) return ::testing::AssertionFailure() << "not a JSON object: " << text.substr(0, 80);
  if (canonical_settings_text(*parsed) != text) return ::testing::AssertionFailure() << "not in the canonical form";
  const auto& s = *parsed;
  if (!s.contains("generation") || !s["generation"].is_number_integer() || !s.contains("payload") ||
      s["payload"] != std::string(kPayloadBytes, char('a' + s["generation"].get<int>() % 26))) {
    return ::testing::AssertionFailure() << "page content mixed up";
  }
  if (s.contains(kWindowGeometryKey)) {
    auto g = window_geometry_from_json(s[kWindowGeometryKey]);
    if (!g || !is_valid_window_geometry(*g)) return ::testing::AssertionFailure() << "geometry broken";
  }
  return ::testing::AssertionSuccess();
}

TEST(SettingsStoreKill, AKilledWriterLeavesTheOldOrTheNewFileAndNoTemporaryFile) {
  TempFolder data;
  const std::string path = data.settings_path();
  const auto folder = std::filesystem::path(path).parent_path();
  SettingsStore recovering(path);
  ASSERT_TRUE(store_app_settings(recovering, page_content(0)));

  std::mt19937 random(20240617);
  std::uniform_int_distribution<int> delay_us(0, 6000);
  int killed_mid_save = 0;
  for (int round = 0; round < 200; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) write_forever(path);
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;

    ASSERT_TRUE(is_complete_version(read_file(path))) << "round " << round;
    if (stray_files(folder) > 0) ++killed_mid_save;
    // The next writer carries on and clears what the killed one left.
    ASSERT_TRUE(store_app_settings(recovering, page_content(round)));
    ASSERT_EQ(stray_files(folder), 0) << "round " << round;
    ASSERT_TRUE(is_complete_version(read_file(path)));
  }
  RecordProperty("killed_mid_save", killed_mid_save);
  std::cout << "[ info ] " << killed_mid_save << " of 200 kills left a temporary file behind" << std::endl;
}

}  // namespace
}  // namespace nestkeep::shell
