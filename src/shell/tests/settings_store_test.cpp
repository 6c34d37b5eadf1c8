/*
 * Drives the settings store through page saves, geometry saves and locked reads, and compares the
 * exact text left on disk. The fixture gives a test its own temporary folder, path and store.
 * Cases about failures build a store with fault hooks, which stand in for the file replacement or
 * the sleep between attempts, or run code just after a temporary file is made. A typical test
 * seeds the file, saves, then checks the result, the stored text and that no stray files remain.
 * Two tests set LOCALAPPDATA and use the process-wide path or store instead.
 */
#include "shell/settings_store.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/settings_file_ops.h"
#include "platform/file_error.h"
#include "shell/tests/settings_test_support.h"
#include "shell/shell_commands.h"
#include "shell/window_geometry.h"

namespace nestkeep::shell {
namespace {

namespace fs = std::filesystem;
using testing_support::read_file;
using testing_support::stray_files;
using testing_support::TempFolder;
using testing_support::write_file;

// What the replacement fault hook answers for a target that stays busy or fails.
std::expected<void, platform::FileError> failed(int error_number) {
  return std::unexpected(platform::file_error(error_number));
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  // The members are initialised in this order: path comes from data, and folder and store come
  // from path, so moving one up would read a member not yet built.
  TempFolder data;
  std::string path = data.settings_path();
  fs::path folder = fs::path(path).parent_path();
  SettingsStore store{path};

  std::string stored() const { return read_file(path); }
};

WindowGeometry sample_geometry() { return {1, "screen", 1200, 800, 300, 250, false}; }

TEST_F(SettingsStoreTest, NoFileReadsAsNullAndTheFirstSaveCreatesPrivateFolders) {
  auto before = read_settings_locked(store);
  ASSERT_TRUE(before);
  // Success with an empty optional means there is no file yet; a failed read would be the outer
  // error.
  EXPECT_FALSE(before->has_value());

  ASSERT_TRUE(store_app_settings(store, R"({"locale":"en"})"));
  EXPECT_EQ(stored(), "{\n  \"locale\": \"en\"\n}");
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
  // Both folder levels that the save had to create are open to the owner alone, 0700, and the file
  // itself is 0600.
  EXPECT_EQ(fs::status(folder.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(stray_files(folder), 0);

  auto after = read_settings_locked(store);
  ASSERT_TRUE(after && after->has_value());
  EXPECT_EQ(**after, stored());
}

TEST_F(SettingsStoreTest, ThePageNeitherSetsNorDropsTheStoredWindowPlacement) {
  // Without a stored placement, the one the content carries is dropped.
  ASSERT_TRUE(store_app_settings(store, R"({"locale":"en","windowsWindow":{"monitor":"x"}})"));
  EXPECT_EQ(stored(), "{\n  \"locale\": \"en\"\n}");

  // A stored value survives every save, valid geometry or not.
  write_file(path, R"({"locale":"en","windowsWindow":"not a geometry"})");
  // The page's array for the key is dropped and the string on disk goes back in unchanged, though
  // it could not be read as a geometry.
  ASSERT_TRUE(store_app_settings(store, R"({"locale":"de","windowsWindow":[1,2,3]})"));
  ASSERT_TRUE(store_app_settings(store, R"({"locale":"fr"})"));
  EXPECT_EQ(stored(), "{\n  \"locale\": \"fr\",\n  \"windowsWindow\": \"not a geometry\"\n}");
}

TEST_F(SettingsStoreTest, ContentReplacesTheDocument) {
  ASSERT_TRUE(store_app_settings(store, R"({"locale":"en","recentFiles":["a"]})"));
  // The second save omits recentFiles, and the key must vanish: apart from the window placement,
  // content is not merged with what was stored.
  ASSERT_TRUE(store_app_settings(store, R"({"locale":"en"})"));
  EXPECT_EQ(stored(), "{\n  \"locale\": \"en\"\n}");
}

class RefusedContent : public SettingsStoreTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(RefusedContent, IsInvalidAndLeavesTheFileAlone) {
  // Seeded on one line, not in the canonical form, so even a rewrite of the same settings would
  // change the text and be noticed.
  write_file(path, "{\"locale\": \"en\"}");
  auto saved = store_app_settings(store, GetParam());
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error(), kInvalidAppSettings);
  EXPECT_EQ(stored(), "{\"locale\": \"en\"}");
}

// `levels` arrays, one inside the other.
std::string arrays(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// The refusals cover values that are not objects, empty or cut-off text, trailing data, comments
// and other non-JSON syntax, 1e400, which overflows a double, a byte order mark, a form feed,
// which JSON does not count as white space, a broken UTF-8 sequence and a lone surrogate. The last
// one puts 127 arrays in an object: 128 levels, one past the limit.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedContent,
                         ::testing::Values("[]", "null", "5", "\"text\"", "true", "", "  ", "{", "{\"a\":1,}",
                                           "{\"a\":1} x", "{\"a\":1}{}", "// note\n{}", "{'a':1}", "{\"a\":NaN}",
                                           "{\"a\":Infinity}", "{\"a\":1e400}", "\xEF\xBB\xBF{}", "\f{}",
                                           "{\"a\":\"\xC3\x28\"}", "{\"a\":\"\\ud800\"}",
                                           "{\"a\":" + arrays(127) + "}"));

// An object holding 126 nested arrays is 127 levels deep: the most allowed.
TEST_F(SettingsStoreTest, NestingUpToTheLimitIsAccepted) {
  ASSERT_TRUE(store_app_settings(store, "{\"a\":" + arrays(126) + "}"));
  // White space around the object is allowed, and brackets inside a string do not count as
  // nesting.
  ASSERT_TRUE(store_app_settings(store, " \t\r\n{\"a\":\"[[[[\"}\n"));
}

TEST_F(SettingsStoreTest, CanonicalFormSortsKeysAtEveryLevel) {
  // Upper case sorts before lower case, so Z comes first. The object inside a is sorted too, while
  // the array keeps its order.
  ASSERT_TRUE(store_app_settings(store, R"({"b":1,"a":{"d":true,"c":null},"Z":[],"e":{},"offsetY":[1,"x"],"offsetX":0})"));
  EXPECT_EQ(stored(),
            "{\n"
            "  \"Z\": [],\n"
            "  \"a\": {\n"
            "    \"c\": null,\n"
            "    \"d\": true\n"
            "  },\n"
            "  \"b\": 1,\n"
            "  \"e\": {},\n"
            "  \"offsetX\": 0,\n"
            "  \"offsetY\": [\n"
            "    1,\n"
            "    \"x\"\n"
            "  ]\n"
            "}");
}

TEST_F(SettingsStoreTest, KeysSortByTheirUtf8Bytes) {
  ASSERT_TRUE(store_app_settings(store, "{\"\xC3\xA9\":1,\"z\":2,\"\xE2\x82\xAC\":3}"));
  EXPECT_EQ(stored(), "{\n  \"z\": 2,\n  \"\xC3\xA9\": 1,\n  \"\xE2\x82\xAC\": 3\n}");
}

TEST_F(SettingsStoreTest, ARepeatedKeyKeepsItsLastValue) {
  // The rule holds at both levels: the number 1 for a gives way to the object, in which x ends as
  // 2.
  ASSERT_TRUE(store_app_settings(store, R"({"a":1,"a":{"x":1,"x":2}})"));
  EXPECT_EQ(stored(), "{\n  \"a\": {\n    \"x\": 2\n  }\n}");
}

struct NumberCase {
  std::string in;
  std::string out;
};

class NumberForms : public SettingsStoreTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberForms, KeepTheirKind) {
  ASSERT_TRUE(store_app_settings(store, "{\"n\":" + GetParam().in + "}"));
  EXPECT_EQ(stored(), "{\n  \"n\": " + GetParam().out + "\n}");
}

// Integers that fit in 64 bits stay integers, and numbers with a point or an exponent become
// doubles, so 1E2 is written as 100.0. 18446744073709551615 is the largest unsigned 64-bit value;
// one more no longer fits and turns into the double 1.8446744073709552e+19.
INSTANTIATE_TEST_SUITE_P(Cases, NumberForms,
                         ::testing::Values(NumberCase{"43110", "43110"}, NumberCase{"0.5", "0.5"},
                                           NumberCase{"-7", "-7"}, NumberCase{"1.0", "1.0"},
                                           NumberCase{"1280.0", "1280.0"}, NumberCase{"1E2", "100.0"},
                                           NumberCase{"1e21", "1e+21"}, NumberCase{"2.5e-7", "2.5e-07"},
                                           NumberCase{"18446744073709551615", "18446744073709551615"},
                                           NumberCase{"-9223372036854775808", "-9223372036854775808"},
                                           NumberCase{"18446744073709551616", "1.8446744073709552e+19"},
                                           NumberCase{"0.1", "0.1"}));

TEST_F(SettingsStoreTest, StringsKeepTheirTextWithTheMinimalEscapes) {
  ASSERT_TRUE(store_app_settings(store, R"({"s":"a\"b\\c\/d\u0001\b\t\n\f\r\u001f\u00e9\u20ac"})"));
  EXPECT_EQ(stored(), "{\n  \"s\": \"a\\\"b\\\\c/d\\u0001\\b\\t\\n\\f\\r\\u001f\xC3\xA9\xE2\x82\xAC\"\n}");
}

class BrokenStoredFile : public SettingsStoreTest, public ::testing::WithParamInterface<std::string> {
 protected:
  // The copies kept beside the settings file, by content.
  std::vector<std::string> kept_copies() const {
    std::vector<std::string> copies;
    // Directory order is unspecified, so comparing the result with a list is dependable while
    // there is at most one copy, as these tests expect.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path())) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("settings.json.") && name.ends_with(".damaged")) copies.push_back(read_file(entry.path()));
    }
    return copies;
  }
};

TEST_P(BrokenStoredFile, IsKeptAsACopyAndTheNewSettingsAreWritten) {
  write_file(path, GetParam());
  // The read may fail here: the case with the byte FF is not valid UTF-8, so the text is compared
  // only on success.
  auto text = read_settings_locked(store);
  if (text) EXPECT_EQ(text->value_or(""), GetParam());  // read as it is, when it is text at all

  // Before, every later save failed and nothing the user changed was ever kept.
  auto saved = store_app_settings(store, R"({"locale":"en"})");
  ASSERT_TRUE(saved) << saved.error();
  EXPECT_EQ(stored(), "{\n  \"locale\": \"en\"\n}");
  // The copy holds the damaged bytes exactly, so nothing of the old file is lost by the save.
  EXPECT_EQ(kept_copies(), std::vector<std::string>{GetParam()});
  auto geometry = save_window_geometry(store, sample_geometry());
  ASSERT_TRUE(geometry) << geometry.error();
  EXPECT_EQ(kept_copies().size(), 1u);  // the file is readable again: no further copy
}

// Each is broken in a different way: cut off, valid JSON but not an object, led by a byte order
// mark, empty, nested 300 deep, and not valid UTF-8.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenStoredFile,
                         ::testing::Values("{\"locale\":", "[1,2]", "\xEF\xBB\xBF{\"locale\":\"en\"}", "",
                                           std::string(300, '[') + std::string(300, ']'),
                                           "{\"locale\":\"\xFF\"}"));

TEST_P(BrokenStoredFile, SavedOverByTheWindowPlacementToo) {
  write_file(path, GetParam());
  // The geometry save has to keep the other stored settings, so it meets the same broken file,
  // here with no page save before it.
  auto geometry = save_window_geometry(store, sample_geometry());
  ASSERT_TRUE(geometry) << geometry.error();
  EXPECT_EQ(kept_copies(), std::vector<std::string>{GetParam()});
  EXPECT_TRUE(load_window_geometry(store));
}

TEST_F(SettingsStoreTest, BytesThatAreNotUtf8FailReads) {
  // Saves get past such a file by setting a copy aside; a plain read has no text to hand out and
  // reports the encoding instead.
  write_file(path, "{\"locale\":\"\xFF\"}");
  auto text = read_settings_locked(store);
  ASSERT_FALSE(text);
  EXPECT_EQ(text.error(), kInvalidUtf8);
}

TEST_F(SettingsStoreTest, AFolderInPlaceOfTheFileIsAReadError) {
  fs::create_directories(path);
  auto text = read_settings_locked(store);
  ASSERT_FALSE(text);
  EXPECT_EQ(text.error(), platform::os_error_text(EISDIR));
}

// A file where the settings folder belongs: nothing is stored yet, and a save
// fails with the system's text for the folder it cannot create.
TEST_F(SettingsStoreTest, AFileInPlaceOfTheFolderReadsAsAbsentAndFailsSaves) {
  fs::create_directories(folder.parent_path());
  write_file(folder.string(), "not a folder");
  auto text = read_settings_locked(store);
  ASSERT_TRUE(text) << text.error();
  EXPECT_FALSE(text->has_value());
  auto saved = store_app_settings(store, R"({"locale":"en"})");
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error(), platform::os_error_text(ENOTDIR));
  auto geometry = save_window_geometry(store, sample_geometry());
  ASSERT_FALSE(geometry);
  EXPECT_EQ(geometry.error(), platform::os_error_text(ENOTDIR));
  EXPECT_EQ(read_file(folder), "not a folder");
  // An ordinary system error fails the one save; it does not shut the store the way an exception
  // under the lock does.
  EXPECT_FALSE(store.unavailable());
}

TEST(SettingsStorePath, APathWithoutAFolderCannotBeWritten) {
  SettingsStore bare("settings.json");
  // The parent of a bare file name is empty, so the store has no folder to create or write in.
  auto written = write_settings_file(bare, SettingsMap::object());
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error(), kSettingsFolderUnavailable);
}

TEST(SettingsStorePath, LivesUnderTheApplicationFolderOfTheDataFolder) {
  TempFolder data;
  ASSERT_EQ(::setenv("LOCALAPPDATA", data.path().c_str(), 1), 0);
  EXPECT_EQ(settings_file_path(), data.settings_path());
}

// The page's two commands go through the process-wide store, created here
// with the test's data folder.
TEST(SettingsCommands, ReadAndSaveThroughTheProcessWideStore) {
  TempFolder data;
  ASSERT_EQ(::setenv("LOCALAPPDATA", data.path().c_str(), 1), 0);
  // The first call fixes the store's path, so the variable has to be set before it.
  if (settings_store().path() != data.settings_path()) {
    // ctest runs every test in a process of its own; a run of the whole
    // binary may have made the store earlier, with another folder.
    GTEST_SKIP() << "the process-wide store already exists";
  }
  auto absent = read_app_settings();
  ASSERT_TRUE(absent);
  EXPECT_TRUE(absent->is_null());

  auto saved = save_app_settings(R"({"locale":"it"})");
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->is_null());
  auto text = read_app_settings();
  ASSERT_TRUE(text);
  // The page gets the file's text as one JSON string, not as a parsed object.
  EXPECT_EQ(*text, Json("{\n  \"locale\": \"it\"\n}"));

  auto refused = save_app_settings("[]");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), kInvalidAppSettings);
}

struct RetryCase {
  int failures;              // how many attempts fail with a busy target
  bool saved;
  std::vector<int> sleeps_ms;
};

class ReplaceRetries : public ::testing::TestWithParam<RetryCase> {};

TEST_P(ReplaceRetries, FollowTheSchedule) {
  TempFolder data;
  const std::string path = data.settings_path();
  write_file(path, "{\"locale\": \"en\"}");
  int attempts = 0;
  std::vector<int> sleeps;
  SettingsStoreFaults faults;
  // The count before this call is compared: with failures = 3, the first three calls see 0, 1 and
  // 2 and report EBUSY, and the fourth does the real replacement.
  faults.replace = [&](const std::string& target, const std::string& temp) {
    return attempts++ < GetParam().failures ? failed(EBUSY) : platform::replace_file_durably(target, temp);
  };
  // Records the wait and returns at once, so the schedule is checked without the delays.
  faults.sleep = [&](std::chrono::milliseconds d) { sleeps.push_back(static_cast<int>(d.count())); };
  SettingsStore store(path, faults);

  auto saved = store_app_settings(store, R"({"locale":"de"})");
  EXPECT_EQ(bool(saved), GetParam().saved);
  EXPECT_EQ(sleeps, GetParam().sleeps_ms);
  if (GetParam().saved) {
    EXPECT_EQ(read_file(path), "{\n  \"locale\": \"de\"\n}");
  } else {
    EXPECT_EQ(saved.error(), platform::os_error_text(EBUSY));
    EXPECT_EQ(read_file(path), "{\"locale\": \"en\"}");
  }
  EXPECT_EQ(stray_files(fs::path(path).parent_path()), 0);
}

// Three waits allow four attempts. With 3 failures the fourth succeeds; with 4 or 100 there is no
// further attempt, and the waits stay at 25, 75 and 150 ms.
INSTANTIATE_TEST_SUITE_P(Cases, ReplaceRetries,
                         ::testing::Values(RetryCase{0, true, {}}, RetryCase{1, true, {25}},
                                           RetryCase{3, true, {25, 75, 150}},
                                           RetryCase{4, false, {25, 75, 150}},
                                           RetryCase{100, false, {25, 75, 150}}));

TEST_F(SettingsStoreTest, AnErrorThatIsNotABusyTargetIsNotRetried) {
  int attempts = 0;
  SettingsStoreFaults faults;
  faults.replace = [&](const std::string&, const std::string&) {
    ++attempts;
    return failed(EXDEV);
  };
  SettingsStore failing(path, faults);
  auto saved = store_app_settings(failing, R"({"locale":"de"})");
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error(), platform::os_error_text(EXDEV));
  EXPECT_EQ(attempts, 1);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(stray_files(folder), 0);
}

TEST_F(SettingsStoreTest, ABusyTargetThatClearsWithin200MsIsSurvived) {
  write_file(path, "{\"locale\": \"en\"}");
  // No sleep hook is set, so the waits are real: attempts come at about 0, 25, 100 and 250 ms, and
  // the last falls after the 200 ms are over.
  const auto busy_until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  SettingsStoreFaults faults;
  faults.replace = [&](const std::string& target, const std::string& temp) {
    return std::chrono::steady_clock::now() < busy_until ? failed(EBUSY) : platform::replace_file_durably(target, temp);
  };
  SettingsStore busy(path, faults);
  ASSERT_TRUE(store_app_settings(busy, R"({"locale":"de"})"));
  EXPECT_EQ(stored(), "{\n  \"locale\": \"de\"\n}");
}

TEST_F(SettingsStoreTest, AFaultInsideTheLockMakesTheStoreUnavailable) {
  write_file(path, "{\"locale\": \"en\"}");
  SettingsStoreFaults faults;
  // The return type is spelled out because a lambda that does nothing but throw would be deduced
  // to return void, which the hook cannot accept.
  faults.replace = [](const std::string&, const std::string&) -> std::expected<void, platform::FileError> {
    throw std::runtime_error("fault");
  };
  SettingsStore broken(path, faults);
  auto saved = store_app_settings(broken, R"({"locale":"de"})");
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error(), kSettingsUnavailable);
  // The exception does not leave the save: it becomes an error, and the store stays shut for the
  // reads and saves below.
  EXPECT_TRUE(broken.unavailable());
  EXPECT_EQ(stray_files(folder), 0);

  EXPECT_EQ(read_settings_locked(broken).error(), kSettingsUnavailable);
  EXPECT_EQ(store_app_settings(broken, R"({"locale":"fr"})").error(), kSettingsUnavailable);
  EXPECT_EQ(save_window_geometry(broken, sample_geometry()).error(), kSettingsUnavailable);
  // Loading the geometry gives no error text, so a shut store looks like one with no placement.
  EXPECT_FALSE(load_window_geometry(broken));
  // Invalid content is refused before the lock is taken.
  EXPECT_EQ(store_app_settings(broken, "[]").error(), kInvalidAppSettings);
  EXPECT_EQ(stored(), "{\"locale\": \"en\"}");
}

TEST_F(SettingsStoreTest, TemporaryFilesOfAKilledWriterAreClearedByTheNextSave) {
  ASSERT_TRUE(store_app_settings(store, R"({"locale":"en"})"));
  // Clean-up goes by the name: this one has 32 hexadecimal digits between the prefix and .tmp,
  // while the second lacks them and must survive.
  const fs::path abandoned = folder / ".nestkeep-save-0123456789abcdef0123456789abcdef.tmp";
  const fs::path unrelated = folder / ".nestkeep-save-notours.tmp";
  write_file(abandoned, "{\"half");
  write_file(unrelated, "keep");
  // A writer that is still alive holds its file; it stays.
  auto live = platform::create_portfolio_temp_file(path);
  ASSERT_TRUE(live);
  // live keeps the descriptor open until the end of the test, past the save and the checks that
  // rely on the hold.
  ASSERT_TRUE(platform::hold_temporary_file(live->fd.get()));
  ASSERT_TRUE(store_app_settings(store, R"({"locale":"de"})"));
  EXPECT_FALSE(fs::exists(abandoned));
  EXPECT_TRUE(fs::exists(live->path));
  EXPECT_TRUE(fs::exists(unrelated));
  EXPECT_EQ(stored(), "{\n  \"locale\": \"de\"\n}");
}

// --- Saving through symbolic links ------------------------------------------

// What the settings path is made of before a save.
struct LinkLayout {
  const char* label;
  // Builds the layout under `data` for the settings path `path`; answers the
  // file a save should write, or "" when the save must be refused.
  std::function<std::string(const fs::path& data, const fs::path& path)> build;
};

int temporary_files(const fs::path& folder) {
  int n = 0;
  for (const auto& entry : fs::directory_iterator(folder)) n += entry.path().filename().string().starts_with(".nestkeep-save-");
  return n;
}

fs::path make_fifo(const fs::path& p) {
  fs::create_directories(p.parent_path());
  EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
  return p;
}

// GoogleTest finds this by argument-dependent lookup and prints the label instead of the object's
// raw bytes.
void PrintTo(const LinkLayout& layout, std::ostream* out) { *out << layout.label; }

class SettingsThroughLinks : public SettingsStoreTest, public ::testing::WithParamInterface<LinkLayout> {};

TEST_P(SettingsThroughLinks, KeepTheLinksAndWriteTheFileTheyLeadTo) {
  // The builders put a link at the settings path, so its folder must exist before they run.
  fs::create_directories(folder);
  const std::string written = GetParam().build(data.path(), path);
  const auto link_before = fs::read_symlink(path);
  auto saved = store_app_settings(store, R"({"locale":"de"})");
  if (written.empty()) {
    // Before, the save replaced the link and left the FIFO behind it alone,
    // or replaced the FIFO itself.
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(), kSettingsNotRegularFile);
    EXPECT_EQ(save_window_geometry(store, sample_geometry()).error(), kSettingsNotRegularFile);
  } else {
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(read_file(written), "{\n  \"locale\": \"de\"\n}");
    ASSERT_TRUE(save_window_geometry(store, sample_geometry()));
    EXPECT_TRUE(read_file(written).find(kWindowGeometryKey) != std::string::npos);
    EXPECT_EQ(temporary_files(fs::path(written).parent_path()), 0);
  }
  // The link is still a link, with its own text.
  ASSERT_TRUE(fs::is_symlink(fs::symlink_status(path)));
  EXPECT_EQ(fs::read_symlink(path), link_before);
  EXPECT_EQ(stray_files(folder), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsThroughLinks,
    ::testing::Values(
        LinkLayout{"LinkToAFileElsewhere",
                   [](const fs::path& data, const fs::path& path) {
                     const fs::path real = data / "dotfiles" / "nestkeep.json";
                     write_file(real, "{\"locale\":\"en\"}");
                     fs::create_symlink(real, path);
                     return real.string();
                   }},
        LinkLayout{"RelativeChainOfTwoLinks",
                   [](const fs::path& data, const fs::path& path) {
                     const fs::path real = data / "dotfiles" / "nestkeep.json";
                     write_file(real, "{}");
                     // A relative target is resolved from the folder of the link itself:
                     // ../second-link leads from the settings folder up to Programs, and
                     // ../dotfiles/nestkeep.json from Programs up to the data folder.
                     fs::create_symlink("../dotfiles/nestkeep.json", data / "Programs" / "second-link");
                     fs::create_symlink("../second-link", path);
                     return real.string();
                   }},
        LinkLayout{"LinkToAFileNotThereYet",
                   [](const fs::path& data, const fs::path& path) {
                     fs::create_directories(data / "dotfiles");
                     // The link dangles: the target's folder exists but the file does not, so the
                     // save has to create new.json and not replace the link.
                     fs::create_symlink(data / "dotfiles" / "new.json", path);
                     return (data / "dotfiles" / "new.json").string();
                   }},
        LinkLayout{"LinkToAFifo",
                   [](const fs::path& data, const fs::path& path) {
                     fs::create_symlink(make_fifo(data / "pipes" / "fifo"), path);
                     return std::string();
                   }},
        LinkLayout{"LinkToALinkToAFifo",
                   [](const fs::path& data, const fs::path& path) {
                     // Two hops end at the FIFO, so looking one link ahead would not reveal it.
                     fs::create_symlink(make_fifo(data / "pipes" / "fifo"), data / "pipes" / "to-fifo");
                     fs::create_symlink(data / "pipes" / "to-fifo", path);
                     return std::string();
                   }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(SettingsStoreTest, AFifoInPlaceOfTheFileIsNeitherReadNorReplaced) {
  make_fifo(path);
  EXPECT_EQ(read_settings_locked(store).error(), kSettingsNotRegularFile);
  EXPECT_EQ(store_app_settings(store, R"({"locale":"de"})").error(), kSettingsNotRegularFile);
  // symlink_status looks at the path itself, so a regular file put in the FIFO's place would show.
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(path)));
  EXPECT_EQ(stray_files(folder), 0);
}

// --- Other processes saving at the same time ----------------------------------

// Another process's save runs between the creation of this save's temporary
// file and the moment this save holds it. Its clean-up of leftovers took that
// file away, and this save then failed with "No such file or directory".
TEST_F(SettingsStoreTest, AnotherSaveNeverClearsATemporaryFileInFlight) {
  SettingsStore other(path);  // the same file, as another process sees it
  std::expected<void, std::string> other_saved = std::unexpected(std::string("not run"));
  SettingsStoreFaults faults;
  // The hook runs the other save on a thread and joins it, so that whole save, clean-up included,
  // ends before the first one goes on to hold its file.
  faults.temp_created = [&](const std::string&) {
    std::thread([&] { other_saved = store_app_settings(other, R"({"locale":"de"})"); }).join();
  };
  SettingsStore first(path, faults);
  ASSERT_TRUE(store_app_settings(store, R"({"locale":"sv"})"));
  auto saved = store_app_settings(first, R"({"locale":"en"})");
  ASSERT_TRUE(saved) << saved.error();
  ASSERT_TRUE(other_saved) << other_saved.error();
  // The first store replaces the file after the other has finished, so en wins over de.
  EXPECT_EQ(stored(), "{\n  \"locale\": \"en\"\n}");
  EXPECT_EQ(stray_files(folder), 0);
}

TEST_F(SettingsStoreTest, LeftoversAreClearedOnlyWhileNoOtherSaveIsInFlight) {
  ASSERT_TRUE(store_app_settings(store, R"({"locale":"en"})"));
  const fs::path abandoned = folder / ".nestkeep-save-0123456789abcdef0123456789abcdef.tmp";
  {
    // A save of another process is in flight: the leftover waits.
    const platform::UniqueFd in_flight = platform::begin_save_in_folder(folder.string());
    // in_flight stays open until the block ends, so the save below runs while another one counts
    // as under way.
    write_file(abandoned, "{\"half");
    ASSERT_TRUE(store_app_settings(store, R"({"locale":"de"})"));
    EXPECT_TRUE(fs::exists(abandoned));
  }
  // With no other save in flight, the same clean-up now removes the leftover.
  ASSERT_TRUE(store_app_settings(store, R"({"locale":"fr"})"));
  EXPECT_FALSE(fs::exists(abandoned));
  EXPECT_EQ(stored(), "{\n  \"locale\": \"fr\"\n}");
}

}  // namespace
}  // namespace nestkeep::shell
