// Reading a document never blocks, never grows without bound and never reads
// what is not a regular file of a size the container accepts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "files/document_io.h"
#include "files/file_commands.h"
#include "platform/settings_file_ops.h"

namespace nestkeep::files {
namespace {

namespace fs = std::filesystem;

class SpecialFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("nk-special-files-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string fifo(const std::string& name) {
    const std::string path = (dir_ / name).string();
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    return path;
  }
  std::string link(const std::string& name, const std::string& target) {
    fs::create_symlink(target, dir_ / name);
    return (dir_ / name).string();
  }
  fs::path dir_;
};

TEST_F(SpecialFiles, AreRefusedBeforeAnythingIsRead) {
  struct Case {
    const char* label;
    std::string path;
    std::string error;
  };
  // A sparse file one byte above the largest document: no disk space used.
  const std::string huge = (dir_ / "huge.nestkeep").string();
  { std::ofstream(huge) << ""; }
  fs::resize_file(huge, kMaxDocumentFileSize + 1);
  const Case cases[] = {
      // A FIFO blocked the command thread on open, for every later command.
      {"fifo", fifo("pipe.nestkeep"), "The file is not a regular file"},
      {"link to a fifo", link("to-pipe.nestkeep", fifo("pipe2")), "The file is not a regular file"},
      // A device that never ends grew until memory ran out.
      {"endless device", link("zero.nestkeep", "/dev/zero"), "The file is not a regular file"},
      {"too large", huge, "The file is larger than the largest Nestkeep document (512 MiB)"},
  };
  for (const Case& c : cases) {
    auto result = read_vorevi_file(c.path);
    ASSERT_FALSE(result) << c.label;
    EXPECT_EQ(result.error(), c.error) << c.label;
  }
}

TEST_F(SpecialFiles, AnOrdinaryDocumentIsStillReadWhole) {
  const std::string path = (dir_ / "limit.nestkeep").string();
  { std::ofstream(path) << ""; }
  fs::resize_file(path, 1 << 20);
  auto bytes = read_document_bytes(path);
  ASSERT_TRUE(bytes) << bytes.error();
  EXPECT_EQ(bytes->size(), 1u << 20);
}

TEST_F(SpecialFiles, ASettingsFileThatIsAFifoIsUnreadableInsteadOfBlocking) {
  auto text = platform::read_whole_file(fifo("settings.json"));
  ASSERT_FALSE(text);
  EXPECT_EQ(text.error().error_number, EINVAL);
}

TEST_F(SpecialFiles, ASaveNeverReplacesAFifoOrADeviceWithARegularFile) {
  struct Case {
    const char* label;
    std::string path;
    std::string node;  // what must still be there, not a regular file
  };
  const std::string pipe2 = fifo("pipe2");
  std::vector<Case> cases = {
      {"fifo", fifo("pipe.nestkeep"), (dir_ / "pipe.nestkeep").string()},
      {"link to a fifo", link("to-pipe.nestkeep", pipe2), pipe2},
  };
  if (::geteuid() == 0) {
    // A character device of our own (the same numbers as /dev/null), never the system's.
    const std::string device = (dir_ / "device.nestkeep").string();
    ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)), 0);
    cases.push_back({"device", device, device});
  }
  EncryptionSessions sessions;
  for (const Case& c : cases) {
    auto result = save_vorevi_file(c.path, "ZG9jdW1lbnQ=", false, sessions);
    ASSERT_FALSE(result) << c.label;
    EXPECT_EQ(result.error(), "The file to replace is not a regular file") << c.label;
    EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(c.node))) << c.label;
    EXPECT_TRUE(fs::exists(fs::symlink_status(c.node))) << c.label;
  }
}

}  // namespace
}  // namespace nestkeep::files
