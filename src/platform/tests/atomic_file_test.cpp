/*
 * Checks the creation of temporary files, the replacement of a target by such a file, and the
 * retry schedule for replacements. The file tests each work in a fresh folder that the fixture
 * makes and removes. The retry tests touch no file: they script the result of each attempt and
 * record the requested sleeps instead of waiting.
 */
#include "platform/atomic_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <regex>
#include <vector>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace nestkeep::platform;

namespace {

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so the template must be a writable
    // array.
    char tmpl[] = "/tmp/nk-atomic-file-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  static std::string read(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void write(const std::string& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
  fs::path dir_;
};

TEST_F(AtomicFileTest, TempFileIsPrivateUniqueAndBesideTheTarget) {
  auto a = create_portfolio_temp_file(path("Budget.nestkeep"));
  // Made while the first file is still open and present, for the same target, so the names have to
  // differ.
  auto b = create_portfolio_temp_file(path("Budget.nestkeep"));
  ASSERT_TRUE(a) << a.error().message;
  ASSERT_TRUE(b) << b.error().message;
  EXPECT_NE(a->path, b->path);
  EXPECT_EQ(fs::path(a->path).parent_path(), dir_);
  // The same pattern that is_temporary_name in settings_file_ops.cpp accepts; a leftover named
  // otherwise would not be cleared away there.
  EXPECT_TRUE(std::regex_match(fs::path(a->path).filename().string(), std::regex(R"(\.nestkeep-save-[0-9a-f]{32}\.tmp)")));
  struct stat st {};
  ASSERT_EQ(::fstat(a->fd.get(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(AtomicFileTest, TempFileErrors) {
  // Neither the root nor an empty path has a folder beside which the temporary file could be put.
  EXPECT_EQ(create_portfolio_temp_file("/").error().message, "Atomic portfolio target has no parent folder");
  EXPECT_EQ(create_portfolio_temp_file("").error().message, "Atomic portfolio target has no parent folder");
  const auto missing = create_portfolio_temp_file(path("absent/Budget.nestkeep"));
  ASSERT_FALSE(missing);
  const std::string& text = missing.error().message;
  EXPECT_TRUE(text.starts_with("Unable to create the temporary file atomically: ")) << text;
  // Error 2 is ENOENT: the missing parent folder is reported, not created.
  EXPECT_TRUE(text.ends_with("(os error 2)")) << text;
}

TEST_F(AtomicFileTest, ReplacesAnExistingFileOrCreatesAMissingOne) {
  write(path("t"), "new");
  // The target is missing in this first round and present in the second, so both ways are covered
  // with one name.
  EXPECT_TRUE(replace_file_durably(path("target"), path("t")));
  EXPECT_EQ(read(path("target")), "new");
  write(path("t"), "newer");
  EXPECT_TRUE(replace_file_durably(path("target"), path("t")));
  EXPECT_EQ(read(path("target")), "newer");
  EXPECT_FALSE(fs::exists(path("t")));
}

TEST_F(AtomicFileTest, AFolderAtTheTargetIsNotReplaced) {
  fs::create_directory(path("target"));
  write(path("t"), "new");
  const auto refused = replace_file_durably(path("target"), path("t"));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().error_number, EISDIR);
  EXPECT_TRUE(fs::is_directory(path("target")));
}

// One scripted run. With results {EBUSY, 0} the first attempt fails, a sleep of 25 ms follows, and
// the second attempt succeeds: expected 0, attempts 2, sleeps {25}.
struct RetryCase {
  std::vector<int> results;   // what each attempt answers (0: success, else its error number)
  int expected;               // final answer (0: success)
  int attempts;               // attempts made
  std::vector<int> sleeps_ms; // sleeps between them
};

class ReplaceRetries : public ::testing::TestWithParam<RetryCase> {};

TEST_P(ReplaceRetries, FollowsTheSchedule) {
  const auto& c = GetParam();
  int calls = 0;
  std::vector<int> sleeps;
  const auto got = replace_with_retries(
      [&]() -> std::expected<void, FileError> {
        // at() throws once the script is used up, so an attempt too many fails the test instead of
        // reading past the end.
        const int result = c.results.at(calls++);
        if (result == 0) return {};
        return std::unexpected(file_error(result));
      },
      [&](std::chrono::milliseconds d) { sleeps.push_back(static_cast<int>(d.count())); });
  EXPECT_EQ(got ? 0 : got.error().error_number, c.expected);
  EXPECT_EQ(calls, c.attempts);
  EXPECT_EQ(sleeps, c.sleeps_ms);
}

// EBUSY, ETXTBSY and EAGAIN are tried again, while EACCES and ENOSPC end the run at once, even
// after an earlier retry. Four attempts are the limit, with 25 + 75 + 150 = 250 ms of sleep
// between them, and the last error is the one returned.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceRetries,
    ::testing::Values(RetryCase{{0}, 0, 1, {}},
                      RetryCase{{EACCES}, EACCES, 1, {}},
                      RetryCase{{EBUSY, 0}, 0, 2, {25}},
                      RetryCase{{EBUSY, ETXTBSY, EAGAIN, 0}, 0, 4, {25, 75, 150}},
                      RetryCase{{EBUSY, EBUSY, EBUSY, EBUSY}, EBUSY, 4, {25, 75, 150}},
                      RetryCase{{EBUSY, ENOSPC}, ENOSPC, 2, {25}}));

}  // namespace
