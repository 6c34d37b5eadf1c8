/*
 * Runs write_portfolio_atomically on real files in a new temporary folder and checks the content,
 * backups, permissions, error texts and leftover names. Each test installs an AtomicWriteFaults
 * before it saves: the hooks fix the backup stamp, record the waits and make chosen steps fail.
 * AtomicWriteBothPaths repeats its tests for swapped and copied backups, with nameless and named
 * temporary files. The last group checks is_backup_of_file by itself, the rule that decides which
 * names count as backups.
 */
#include "files/atomic_write.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/backups.h"

namespace nestkeep::files {
namespace {

namespace fs = std::filesystem;

// A fault hook's answer: the step fails with `error_number`, or (0) runs.
std::expected<void, platform::FileError> fault(int error_number) {
  if (error_number == 0) return {};
  return std::unexpected(platform::file_error(error_number));
}

// Gives each test its own folder with a document path in it. The document does not exist until a
// test writes it, so a test can begin with either a new or a previous file.
class AtomicWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so it needs a writable string and not the
    // temporary path itself.
    std::string tmpl = (fs::temp_directory_path() / "nk-atomic-write-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    target_ = (dir_ / "Budget.nestkeep").string();
  }
  void TearDown() override {
    // The installed hooks hold references to this fixture and to locals of the test body, so they
    // have to go before a later test could call them.
    clear_atomic_write_faults_for_tests();
    fs::remove_all(dir_);
  }

  // Faults with a fixed stamp and sleeps that are only recorded.
  AtomicWriteFaults faults(std::string stamp = "20260115-093012") {
    AtomicWriteFaults f;
    // A constant stamp makes the backup name predictable and puts repeated saves into the same
    // second.
    f.stamp = [stamp] { return stamp; };
    // Waits are stored as millisecond counts, so tests can compare the retry schedule without
    // spending the time.
    f.sleep = [this](std::chrono::milliseconds d) { sleeps_.push_back(static_cast<int>(d.count())); };
    return f;
  }
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
  // Lists the direct entries of the folder, files and folders alike, without descending. Comparing
  // the whole set also catches a stray temporary file or an extra backup that a check of single
  // names would miss.
  std::set<std::string> names() const {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) out.insert(e.path().filename().string());
    return out;
  }
  bool has_temp_files() const {
    const auto all = names();
    return std::any_of(all.begin(), all.end(), [](const std::string& n) { return n.starts_with(".nestkeep-save-"); });
  }

  fs::path dir_;
  std::string target_;
  std::vector<int> sleeps_;
};

TEST_F(AtomicWriteTest, ANewFileIsCreatedWithoutBackup) {
  set_atomic_write_faults_for_tests(faults());
  ASSERT_TRUE(write_portfolio_atomically(target_, std::string_view("first")));
  EXPECT_EQ(read(target_), "first");
  EXPECT_EQ(names(), std::set<std::string>{"Budget.nestkeep"});
  // The mask keeps the permission bits for owner, group and others. A new document is readable and
  // writable by its owner alone (0600), as there is no earlier mode to keep.
  EXPECT_EQ(fs::status(target_).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

// Both ways of keeping the previous file (swapping it into the backup name,
// and copying it there where the file system cannot swap), each with the
// content in a nameless file and in a named temporary file.
struct WriteMode {
  bool copy_backups;
  bool named_temp_files;
};

class AtomicWriteBothPaths : public AtomicWriteTest, public ::testing::WithParamInterface<WriteMode> {
 protected:
  // Hides the base version, which is not virtual, so the TEST_P bodies of this class pick up the
  // two mode switches. The qualified call inside reaches the base version; an unqualified one
  // would call itself.
  AtomicWriteFaults faults(std::string stamp = "20260115-093012") {
    auto f = AtomicWriteTest::faults(std::move(stamp));
    f.copy_backups = GetParam().copy_backups;
    f.named_temp_files = GetParam().named_temp_files;
    return f;
  }
};

TEST_P(AtomicWriteBothPaths, ANewFileLeavesOnlyItself) {
  set_atomic_write_faults_for_tests(faults());
  ASSERT_TRUE(write_portfolio_atomically(target_, std::string_view("first")));
  EXPECT_EQ(read(target_), "first");
  EXPECT_EQ(names(), std::set<std::string>{"Budget.nestkeep"});
}

// A document readable by everyone (0644): the new content keeps that mode,
// the backup of the previous content is its owner's alone (0600).
TEST_P(AtomicWriteBothPaths, ThePreviousFileBecomesAPrivateBackupAndTheTargetKeepsItsMode) {
  // The mode is set explicitly after the write, since the mode of a newly created file depends on
  // the process umask.
  write(target_, "old content");
  const auto shared = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
  fs::permissions(target_, shared);
  set_atomic_write_faults_for_tests(faults());
  ASSERT_TRUE(write_portfolio_atomically(target_, std::string_view("new content")));
  const fs::path backup = dir_ / "Budget.nestkeep.20260115-093012.bak";
  EXPECT_EQ(read(target_), "new content");
  EXPECT_EQ(read(backup), "old content");
  EXPECT_EQ(names(), (std::set<std::string>{"Budget.nestkeep", "Budget.nestkeep.20260115-093012.bak"}));
  EXPECT_EQ(fs::status(target_).permissions() & fs::perms::all, shared);
  EXPECT_EQ(fs::status(backup).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

// The first save keeps v0 under the bare stamp. That name is then taken, so v1 goes to "-1" and v2
// to "-2", and no earlier backup is overwritten.
TEST_P(AtomicWriteBothPaths, SavesWithinOneSecondGetCounters) {
  write(target_, "v0");
  set_atomic_write_faults_for_tests(faults());
  for (const char* v : {"v1", "v2", "v3"}) ASSERT_TRUE(write_portfolio_atomically(target_, std::string_view(v)));
  EXPECT_EQ(read(target_), "v3");
  EXPECT_EQ(read(dir_ / "Budget.nestkeep.20260115-093012.bak"), "v0");
  EXPECT_EQ(read(dir_ / "Budget.nestkeep.20260115-093012-1.bak"), "v1");
  EXPECT_EQ(read(dir_ / "Budget.nestkeep.20260115-093012-2.bak"), "v2");
}

// Seven old backups and the one made by this save give eight. The five newest stay, 20250104 to
// 20250107 and 20260115, and the three from 20250101 to 20250103 are deleted.
TEST_P(AtomicWriteBothPaths, KeepsTheFiveNewestBackupsAndTouchesNoOtherFile) {
  write(target_, "current");
  const std::vector<std::string> old = {"20250101-000000", "20250102-000000", "20250103-000000",
                                        "20250104-000000", "20250105-000000", "20250106-000000",
                                        "20250107-000000"};
  for (const auto& s : old) write(dir_ / ("Budget.nestkeep." + s + ".bak"), s);
  // Not of the exact backup form, or another document's: never counted or deleted.
  const std::vector<std::string> others = {"Budget.nestkeep.old.bak", "Budget.nestkeep.2025-01-01.bak",
                                           "Budget.nestkeep.20250101-000000-01.bak", "Other.nestkeep.20240101-000000.bak",
                                           "Budget.nestkeep.20250101-000000.bak.txt"};
  for (const auto& n : others) write(dir_ / n, "keep me");
  // Its stamp is the oldest of all, so it would be the first to go if folders were counted.
  fs::create_directory(dir_ / "Budget.nestkeep.20200101-000000.bak");  // a folder is no backup
  set_atomic_write_faults_for_tests(faults("20260115-093012"));
  ASSERT_TRUE(write_portfolio_atomically(target_, std::string_view("next")));

  std::set<std::string> expected = {"Budget.nestkeep",
                                    "Budget.nestkeep.20250104-000000.bak",
                                    "Budget.nestkeep.20250105-000000.bak",
                                    "Budget.nestkeep.20250106-000000.bak",
                                    "Budget.nestkeep.20250107-000000.bak",
                                    "Budget.nestkeep.20260115-093012.bak",
                                    "Budget.nestkeep.20200101-000000.bak"};
  expected.insert(others.begin(), others.end());
  EXPECT_EQ(names(), expected);
  EXPECT_EQ(read(dir_ / "Budget.nestkeep.20260115-093012.bak"), "current");
}

TEST_P(AtomicWriteBothPaths, RetriesABusyTargetOnTheSchedule) {
  write(target_, "old");
  auto f = faults();
  int attempts = 0;
  // The hook runs once per attempt to replace the target. Attempts 1, 2 and 3 report EBUSY and the
  // fourth gets 0, which lets the real step run.
  f.replace = [&] { return fault(++attempts < 4 ? EBUSY : 0); };
  set_atomic_write_faults_for_tests(f);
  ASSERT_TRUE(write_portfolio_atomically(target_, std::string_view("new")));
  EXPECT_EQ(attempts, 4);
  // Three waits lie between four attempts, each longer than the one before.
  EXPECT_EQ(sleeps_, (std::vector<int>{25, 75, 150}));
  EXPECT_EQ(read(target_), "new");
  EXPECT_FALSE(has_temp_files());
}

TEST_P(AtomicWriteBothPaths, AStillBusyTargetFailsAfterFourAttemptsUnchanged) {
  write(target_, "old");
  auto f = faults();
  int attempts = 0;
  f.replace = [&] {
    ++attempts;
    return fault(EBUSY);
  };
  set_atomic_write_faults_for_tests(f);
  const auto result = write_portfolio_atomically(target_, std::string_view("new"));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "Unable to replace the portfolio atomically: Device or resource busy (os error 16)");
  EXPECT_EQ(attempts, 4);
  // No wait follows the last attempt: the fourth failure is reported directly.
  EXPECT_EQ(sleeps_, (std::vector<int>{25, 75, 150}));
  EXPECT_EQ(read(target_), "old");
  EXPECT_FALSE(has_temp_files());
  // A copied backup stays; a swapped one would hold the new content and goes.
  if (GetParam().copy_backups) {
    EXPECT_EQ(read(dir_ / "Budget.nestkeep.20260115-093012.bak"), "old");
  } else {
    EXPECT_EQ(names(), std::set<std::string>{"Budget.nestkeep"});
  }
}

TEST_P(AtomicWriteBothPaths, AnErrorThatIsNotRetryableEndsAtOnce) {
  write(target_, "old");
  auto f = faults();
  int attempts = 0;
  f.replace = [&] {
    ++attempts;
    // EACCES is not treated as a passing condition like EBUSY, so one attempt and no wait is the
    // whole sequence.
    return fault(EACCES);
  };
  set_atomic_write_faults_for_tests(f);
  const auto result = write_portfolio_atomically(target_, std::string_view("new"));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "Unable to replace the portfolio atomically: Permission denied (os error 13)");
  EXPECT_EQ(attempts, 1);
  EXPECT_TRUE(sleeps_.empty());
  EXPECT_EQ(read(target_), "old");
}

TEST_P(AtomicWriteBothPaths, AFailedWriteLeavesNothingBehind) {
  write(target_, "old");
  auto f = faults();
  // The failure comes while the new content is being written, before the previous file is touched.
  // That is why no backup is expected here, in copy mode either, unlike after a failed replace.
  f.write_temp = [] { return fault(ENOSPC); };
  set_atomic_write_faults_for_tests(f);
  const auto result = write_portfolio_atomically(target_, std::string_view("new"));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "Unable to write the temporary file atomically: No space left on device (os error 28)");
  EXPECT_EQ(names(), std::set<std::string>{"Budget.nestkeep"});
  EXPECT_EQ(read(target_), "old");
}

TEST_P(AtomicWriteBothPaths, ReplacesTheFileALinkPointsTo) {
  fs::create_directory(dir_ / "real");
  const fs::path real = dir_ / "real" / "Budget.nestkeep";
  write(real, "old");
  // A relative link is resolved from the folder that holds the link, here dir_, so it leads to the
  // file inside "real".
  fs::create_symlink("real/Budget.nestkeep", target_);
  set_atomic_write_faults_for_tests(faults());
  ASSERT_TRUE(write_portfolio_atomically(target_, std::string_view("new")));
  // Renaming onto the link's own path would have put a regular file in its place. The link has to
  // be resolved first, and the backup then lies beside the real file, not beside the link.
  EXPECT_TRUE(fs::is_symlink(target_));
  EXPECT_EQ(read(real), "new");
  EXPECT_EQ(read(dir_ / "real" / "Budget.nestkeep.20260115-093012.bak"), "old");
  EXPECT_EQ(names(), (std::set<std::string>{"Budget.nestkeep", "real"}));
}

// A chain of links is followed as far as the system itself follows one (40
// links); a longer chain is refused before anything is written.
TEST_F(AtomicWriteTest, FollowsAChainOfLinksAsFarAsTheSystemDoes) {
  struct Case {
    int links;
    bool saved;
  };
  // Both sides of the limit are tried: 40 links still save, 41 give ELOOP, which is error 40 on
  // Linux.
  for (const Case c : {Case{1, true}, Case{40, true}, Case{41, false}}) {
    // A folder per case keeps the link names and the equally stamped backups of the cases apart.
    const fs::path folder = dir_ / ("chain" + std::to_string(c.links));
    fs::create_directory(folder);
    write(folder / "real.nestkeep", "old");
    for (int i = 1; i <= c.links; ++i) {
      // link1 points to the real file and each later link to the one before it, so starting from
      // link40 means following exactly 40 links.
      const std::string next = i == 1 ? "real.nestkeep" : "link" + std::to_string(i - 1);
      fs::create_symlink(next, folder / ("link" + std::to_string(i)));
    }
    set_atomic_write_faults_for_tests(faults());
    const auto result = write_portfolio_atomically((folder / ("link" + std::to_string(c.links))).string(), std::string_view("new"));
    EXPECT_EQ(result.has_value(), c.saved) << c.links;
    if (c.saved) {
      EXPECT_EQ(read(folder / "real.nestkeep"), "new") << c.links;
    } else {
      EXPECT_EQ(result.error(), "Unable to inspect the previous portfolio atomically: Too many levels of symbolic links (os error 40)");
      EXPECT_EQ(read(folder / "real.nestkeep"), "old");
    }
  }
}

// Covers the four combinations of the two switches. The generated names, such as SwapNameless or
// CopyNamedTemp, have to be unique and free of punctuation, because GoogleTest accepts only
// letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(SwapOrCopy, AtomicWriteBothPaths,
                         ::testing::Values(WriteMode{false, false}, WriteMode{true, false}, WriteMode{false, true},
                                           WriteMode{true, true}),
                         [](const auto& info) {
                           return std::string(info.param.copy_backups ? "Copy" : "Swap") +
                                  (info.param.named_temp_files ? "NamedTemp" : "Nameless");
                         });

TEST_F(AtomicWriteTest, ABackupCopyThatStaysBusyFailsAndIsRemoved) {
  write(target_, "old");
  auto f = faults();
  // Forces the copy route, since the copy_backup hook stands for a step that a swap does not need.
  f.copy_backups = true;
  int attempts = 0;
  f.copy_backup = [&] {
    ++attempts;
    // ETXTBSY is retried like EBUSY, for copying as for replacing. After the fourth failure the
    // unfinished backup must be gone, or it could later pass for a complete one.
    return fault(ETXTBSY);
  };
  set_atomic_write_faults_for_tests(f);
  const auto result = write_portfolio_atomically(target_, std::string_view("new"));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "Unable to preserve the previous portfolio atomically: Text file busy (os error 26)");
  EXPECT_EQ(attempts, 4);
  EXPECT_EQ(names(), std::set<std::string>{"Budget.nestkeep"});
  EXPECT_EQ(read(target_), "old");
}

TEST_F(AtomicWriteTest, APreviousFileThatChangesDuringTheCopyIsNotReplaced) {
  write(target_, "old");
  auto f = faults();
  f.copy_backups = true;
  // Another writer is imitated by appending 5 bytes once the size of 3 has been noted. The copy
  // then holds 3 + 5 = 8 bytes, which the comparison catches.
  f.before_backup_copy = [&] { std::ofstream(target_, std::ios::app | std::ios::binary) << "+more"; };
  set_atomic_write_faults_for_tests(f);
  const auto result = write_portfolio_atomically(target_, std::string_view("new"));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "Unable to preserve the previous portfolio atomically: portfolio backup contains 8 bytes "
                            "instead of 3");
  EXPECT_TRUE(sleeps_.empty());  // not retried
  EXPECT_EQ(names(), std::set<std::string>{"Budget.nestkeep"});
  // The bytes added meanwhile survive: the save gives up instead of replacing content of which it
  // has no exact backup.
  EXPECT_EQ(read(target_), "old+more");
}

// One save that must be refused, with the exact error text. The name becomes part of the test's
// name, so it holds letters only.
struct RefusedCase {
  std::string name;
  std::string content;
  std::string target;  // relative to the test folder; "" for the document
  std::string error;
};

class AtomicWriteRefuses : public AtomicWriteTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(AtomicWriteRefuses, WithItsTextAndLeavesTheFolderAsItWas) {
  const auto& c = GetParam();
  write(target_, "old");
  // Taken after the document is written, so the later comparison shows what the refused save alone
  // left behind.
  const auto before = names();
  set_atomic_write_faults_for_tests(faults());
  // Cases with another target still have the ordinary document in the folder, and it must come
  // through unchanged as well.
  const std::string path = c.target.empty() ? target_ : (dir_ / c.target).string();
  const auto result = write_portfolio_atomically(path, std::string_view(c.content));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), c.error);
  EXPECT_EQ(names(), before);
  EXPECT_EQ(read(target_), "old");
}

// Content that begins with the eight magic bytes is held to the encrypted format, so garbage after
// them is refused instead of being saved as plain text. A trailing slash leaves the target without
// a file name.
INSTANTIATE_TEST_SUITE_P(
    Cases, AtomicWriteRefuses,
    ::testing::Values(
        RefusedCase{"Empty", "", "", "Nestkeep refuses to save an empty portfolio"},
        RefusedCase{"MagicWithGarbage", "NKPENC01 and then garbage", "", "VOREVI_INVALID_ENCRYPTED_FILE"},
        RefusedCase{"MissingFolder", "x", "absent/Budget.nestkeep",
                    "Unable to create the temporary file atomically: No such file or directory (os error 2)"},
        RefusedCase{"NoFileName", "x", "Budget.nestkeep/", "Atomic portfolio target has no parent folder"}),
    [](const auto& info) { return info.param.name; });

TEST_F(AtomicWriteTest, APreviousFileWhoseNameIsNotUnicodeGetsNoBackupAndStays) {
  // The byte 0xFF never occurs in valid UTF-8, yet Linux accepts it in a file name. The escape
  // ends at the dot, which is not a hexadecimal digit.
  const fs::path odd = dir_ / "Bad\xff.nestkeep";
  write(odd, "old");
  set_atomic_write_faults_for_tests(faults());
  const auto result = write_portfolio_atomically(odd.string(), std::string_view("new"));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "Backup file name is not valid Unicode");
  EXPECT_EQ(read(odd), "old");
  EXPECT_FALSE(has_temp_files());
}

// Seven bytes are one short of the magic, so the content counts as plain and no header check
// applies.
TEST_F(AtomicWriteTest, SevenBytesOfMagicAreJustContent) {
  set_atomic_write_faults_for_tests(faults());
  ASSERT_TRUE(write_portfolio_atomically(target_, std::string_view("NKPENC0")));
  EXPECT_EQ(read(target_), "NKPENC0");
}

TEST_F(AtomicWriteTest, AValidEncryptedHeaderIsAccepted) {
  // magic, version 1 1 1 0, 8192 KiB, 1 pass, 1 lane, salts, nonce, L = 16.
  std::string file = "NKPENC01";
  // The length is passed explicitly because these pieces contain zero bytes, at which a plain C
  // string would end.
  file += std::string("\x01\x01\x01\x00", 4);
  // The numbers are little-endian: 00 20 00 00 reads as 0x2000, which is 8192.
  file += std::string("\x00\x20\x00\x00", 4) + std::string("\x01\x00\x00\x00", 4) + std::string("\x01\x00\x00\x00", 4);
  file += std::string(16 + 16 + 24, 'a');
  file += std::string("\x10\x00\x00\x00\x00\x00\x00\x00", 8);
  file += std::string(16, 't');
  // 8 + 4 + 12 + 56 + 8 + 16 = 104 bytes. The sealed length of 16 has to match the bytes that
  // follow the header, here just the tag of an empty text.
  ASSERT_EQ(file.size(), 104u);
  set_atomic_write_faults_for_tests(faults());
  const auto result = write_portfolio_atomically(target_, std::string_view(file));
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ(read(target_), file);
}

// The folder is found out when the target is replaced, after the new content was prepared, so the
// name check also proves that no temporary file or backup remains.
TEST_F(AtomicWriteTest, AFolderAtTheTargetIsNotReplaced) {
  fs::create_directory(target_);
  set_atomic_write_faults_for_tests(faults());
  const auto result = write_portfolio_atomically(target_, std::string_view("x"));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "Unable to replace the portfolio atomically: Is a directory (os error 21)");
  EXPECT_TRUE(fs::is_directory(target_));
  EXPECT_EQ(names(), std::set<std::string>{"Budget.nestkeep"});
}

struct BackupNameCase {
  std::string entry;
  bool backup;
};

class BackupNames : public ::testing::TestWithParam<BackupNameCase> {};

TEST_P(BackupNames, OnlyTheExactFormCounts) {
  // The entry is printed on failure, since the numbered cases do not show which name was
  // misjudged.
  EXPECT_EQ(is_backup_of_file(GetParam().entry, "Budget.nestkeep"), GetParam().backup) << GetParam().entry;
}

// The stamp is eight digits, a dash and six digits. A counter may follow, beginning at 1 and
// written without leading zeros: "-1" and "-12" count, "-0" and a bare "-" do not. Letter case
// matters in both the document name and the suffix.
INSTANTIATE_TEST_SUITE_P(Cases, BackupNames,
                         ::testing::Values(BackupNameCase{"Budget.nestkeep.20260115-093012.bak", true},
                                           BackupNameCase{"Budget.nestkeep.20260115-093012-1.bak", true},
                                           BackupNameCase{"Budget.nestkeep.20260115-093012-12.bak", true},
                                           BackupNameCase{"Budget.nestkeep.20260115-093012-0.bak", false},
                                           BackupNameCase{"Budget.nestkeep.20260115-093012-.bak", false},
                                           BackupNameCase{"Budget.nestkeep.old.bak", false},
                                           BackupNameCase{"Budget.nestkeep.20260115-09301.bak", false},
                                           BackupNameCase{"Budget.nestkeep.20260115093012.bak", false},
                                           BackupNameCase{"budget.nestkeep.20260115-093012.bak", false},
                                           BackupNameCase{"Budget.nestkeep.20260115-093012.BAK", false},
                                           BackupNameCase{"Budget.nestkeep-20260115-093012.bak", false},
                                           BackupNameCase{"Budget.nestkeep", false}));

}  // namespace
}  // namespace nestkeep::files
