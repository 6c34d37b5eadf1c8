// Page saves and geometry saves from several threads at once never lose each
// other's keys, and the file on disk is a complete version at every moment.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "shell/settings_store.h"
#include "shell/tests/settings_test_support.h"
#include "shell/window_geometry.h"

namespace nestkeep::shell {
namespace {

using testing_support::read_file;
using testing_support::stray_files;
using testing_support::TempFolder;

// Three page writers and one geometry writer share a single store while a reader polls the file
// and counts bad versions. The threads just add to atomic counters, which the main thread checks
// once they have been joined.
TEST(SettingsStoreStress, ConcurrentPageAndGeometrySavesKeepBothWritersKeys) {
  TempFolder data;
  const std::string path = data.settings_path();
  SettingsStore store(path);
  constexpr int kPageWriters = 3;
  constexpr int kPageSaves = 40;
  constexpr int kGeometrySaves = 60;

  std::atomic<bool> done{false};
  std::atomic<int> torn{0};
  std::atomic<int> lost{0};
  std::thread reader([&] {
    bool seen_page = false;
    bool seen_geometry = false;
    while (!done.load()) {
      const std::string text = read_file(path);
      if (text.empty()) continue;  // not created yet
      auto parsed = parse_settings_object(text);
      // A half-written file would either fail to parse or differ from its own canonical text.
      if (!parsed || canonical_settings_text(*parsed) != text) {
        ++torn;
        continue;
      }
      const bool page = parsed->contains("writer");
      const bool geometry = parsed->contains(kWindowGeometryKey);
      // Once a key has been seen it must be in the versions read after that. The flags carry over
      // between reads, so a save that drops the other writer's key is counted when the reader
      // catches that version.
      if ((seen_page && !page) || (seen_geometry && !geometry)) ++lost;
      seen_page = seen_page || page;
      seen_geometry = seen_geometry || geometry;
    }
  });

  std::vector<std::thread> writers;
  std::atomic<int> failures{0};
  for (int w = 0; w < kPageWriters; ++w) {
    writers.emplace_back([&, w] {
      for (int i = 0; i < kPageSaves; ++i) {
        // The page sends its own value under the geometry key; the store has to discard it and
        // keep what the geometry thread saved.
        SettingsMap content = {{"locale", i % 2 ? "en" : "de"}, {"writer", w}, {"count", i},
                               {kWindowGeometryKey, "from the page"}};
        if (!store_app_settings(store, content.dump())) ++failures;
      }
    });
  }
  writers.emplace_back([&] {
    for (int i = 0; i < kGeometrySaves; ++i) {
      if (!save_window_geometry(store, {1, "screen", 1000.0 + i, 700, 10, 20, i % 2 == 0})) ++failures;
    }
  });
  // done is set after the writers are joined, so the reader keeps polling until the last save is
  // over.
  for (auto& t : writers) t.join();
  done = true;
  reader.join();

  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(torn.load(), 0);
  EXPECT_EQ(lost.load(), 0);
  auto final_settings = parse_settings_object(read_file(path));
  ASSERT_TRUE(final_settings);
  EXPECT_TRUE(final_settings->contains("writer"));
  // One thread makes the geometry saves in order, so the last has i = 59: the width is 1000 + 59 =
  // 1059, and 59 % 2 == 0 is false.
  EXPECT_EQ(load_window_geometry(store), (WindowGeometry{1, "screen", 1000.0 + kGeometrySaves - 1, 700, 10, 20, false}));
  EXPECT_EQ(stray_files(std::filesystem::path(path).parent_path()), 0);
}

// Two processes saving the same settings file: each save succeeds (the
// clean-up of one never took away the other's temporary file in flight).
TEST(SettingsStoreStress, TwoProcessesSavingAtOnceNeverFail) {
  TempFolder data;
  const std::string path = data.settings_path();
  SettingsStore parent_store(path);
  ASSERT_TRUE(store_app_settings(parent_store, R"({"locale":"en"})"));
  constexpr int kProcesses = 3;
  constexpr int kSaves = 300;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit with its result, so it does not return into the test or run
    // the parent's clean-up.
    if (child == 0) {
      SettingsStore store(path);  // each process has its own store and lock
      int failures = 0;
      for (int i = 0; i < kSaves; ++i) {
        SettingsMap content = {{"process", p}, {"count", i}};
        if (!store_app_settings(store, content.dump())) ++failures;
      }
      ::_exit(failures > 0 ? 1 : 0);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed in process " << child;
  }
  EXPECT_TRUE(parse_settings_object(read_file(path)));
  EXPECT_EQ(stray_files(std::filesystem::path(path).parent_path()), 0);
}

}  // namespace
}  // namespace nestkeep::shell
