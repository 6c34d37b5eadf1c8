// A path holding a zero byte names no file: the system would read it only up
// to that byte and reach another file. Every file command refuses it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "files/encryption_sessions.h"
#include "files/file_commands.h"

namespace nestkeep::files {
namespace {

class NulPath : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test and run: ctest runs the tests of this suite side by side.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("nestkeep-nul-path-" + std::string(test->name()) + "-" + std::to_string(std::random_device{}()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    real_ = (dir_ / "Real.nestkeep").string();
    std::ofstream(real_) << "PK original";
    // "<dir>/Real.nestkeep\0/../Other.nestkeep": the system would see Real.nestkeep.
    forged_ = real_ + std::string(1, '\0') + "/../Other.nestkeep";
  }
  std::string read_real() {
    std::ifstream in(real_);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
  std::string real_;
  std::string forged_;
  EncryptionSessions sessions_;
};

TEST_F(NulPath, ReadFindsNoFile) {
  auto result = read_vorevi_file(forged_);
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error(), "No such file or directory (os error 2)");
}

TEST_F(NulPath, SaveIsRefusedAndTheOtherFileIsUntouched) {
  auto result = save_vorevi_file(forged_, "UEsgbmV3", false, sessions_);  // "PK new"
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(read_real(), "PK original");
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    EXPECT_EQ(entry.path().filename(), "Real.nestkeep") << "no backup or temporary file";
  }
}

TEST_F(NulPath, RecentMetadataReportsItUnavailable) {
  auto result = recent_file_metadata({forged_, real_});
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE((*result)[0]["available"].get<bool>());
  EXPECT_TRUE((*result)[1]["available"].get<bool>());
}

}  // namespace
}  // namespace nestkeep::files
