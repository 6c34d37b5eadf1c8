#include "platform/opener.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;
using namespace nestkeep::platform;

namespace {

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class OpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/nk-opener-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    for (const char* name : {"NESTKEEP_TEST_OPENER_LOG", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS"}) {
      ::unsetenv(name);
    }
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(OpenerTest, TheTestSeamRecordsEachAddressOnALine) {
  const auto log = dir_ / "opened.txt";
  ::setenv("NESTKEEP_TEST_OPENER_LOG", log.c_str(), 1);
  ASSERT_TRUE(open_with_default_handler("https://example.com/a"));
  ASSERT_TRUE(open_with_default_handler("https://example.org/b?c#d"));
  EXPECT_EQ(read_file(log), "https://example.com/a\nhttps://example.org/b?c#d\n");
}

TEST_F(OpenerTest, RefusesTextThatIsNotOneWellFormedUri) {
  const auto log = dir_ / "opened.txt";
  ::setenv("NESTKEEP_TEST_OPENER_LOG", log.c_str(), 1);
  for (const char* text : {"", "--help", "example.com", "https://a b/", "https://a/\n", "1x://a", ":x",
                           "https://ex\xc3\xa4mple.com/"}) {
    EXPECT_FALSE(open_with_default_handler(text)) << text;
  }
  EXPECT_FALSE(fs::exists(log));
}

// The real road: GIO starts the desktop's default handler for https, found
// through a desktop entry and mimeapps.list in private XDG folders. The
// handler records its arguments: the address arrives as one argument.
TEST_F(OpenerTest, StartsTheDefaultHandlerWithTheAddressAsOneArgument) {
  const auto handler = dir_ / "handler.sh";
  const auto seen = dir_ / "seen.txt";
  std::ofstream(handler) << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done >> '" << seen.string()
                         << "'\n";
  fs::permissions(handler, fs::perms::owner_all);
  fs::create_directories(dir_ / "data/applications");
  fs::create_directories(dir_ / "config");
  std::ofstream(dir_ / "data/applications/nk-test-browser.desktop")
      << "[Desktop Entry]\nType=Application\nName=Test browser\nExec=" << handler.string()
      << " %u\nMimeType=x-scheme-handler/https;\n";
  std::ofstream(dir_ / "config/mimeapps.list") << "[Default Applications]\nx-scheme-handler/https=nk-test-browser.desktop\n";
  ::setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
  ::setenv("XDG_DATA_DIRS", (dir_ / "none").c_str(), 1);

  auto opened = open_with_default_handler("https://example.com/a%20b?x=1&y=$(id)");
  ASSERT_TRUE(opened) << opened.error().message;
  // The handler runs on its own; wait for its record.
  for (int i = 0; i < 100 && read_file(seen).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(read_file(seen), "[https://example.com/a%20b?x=1&y=$(id)]\n");
}

}  // namespace
