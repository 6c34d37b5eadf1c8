// Failures below the command layer keep the system's error number next to the
// text: callers compare the number (a busy port, a retryable accept) or quote
// it ("os error N"), so it must be the one the failed call reported.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/child_process.h"
#include "platform/data_dirs.h"
#include "platform/detached_launch.h"
#include "platform/loopback_listener.h"

using namespace nestkeep::platform;
namespace fs = std::filesystem;

namespace {

struct Case {
  const char* name;
  int expected_errno;
  std::function<FileError(const fs::path& dir)> fail;
};

template <class T>
FileError error_of(const std::expected<T, FileError>& outcome) {
  EXPECT_FALSE(outcome.has_value());
  return outcome ? FileError{} : outcome.error();
}

TEST(OsErrors, CarryTheFailedCallsNumberAndItsText) {
  const fs::path dir = fs::temp_directory_path() / ("nk-os-errors-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "plain") << "x";
  auto holder = bind_loopback_listener(0, 1);
  ASSERT_TRUE(holder) << holder.error().message;
  const std::uint16_t busy = *local_port(holder->get());

  const std::vector<Case> cases = {
      {"a program that does not exist", ENOENT,
       [](const fs::path& d) { return error_of(spawn_child({(d / "missing").string(), {}, {}})); }},
      {"a detached program that does not exist", ENOENT,
       [](const fs::path& d) { return error_of(launch_detached((d / "missing").string(), {})); }},
      {"an installer name already taken", EEXIST,
       [](const fs::path& d) { return error_of(write_private_executable((d / "plain").string(), {})); }},
      {"a private folder below a file", ENOTDIR,
       [](const fs::path& d) { return error_of(ensure_private_dir((d / "plain" / "sub").string())); }},
      {"a port already held", EADDRINUSE, [busy](const fs::path&) { return error_of(bind_loopback_listener(busy, 1)); }},
  };
  for (const Case& c : cases) {
    const FileError error = c.fail(dir);
    EXPECT_EQ(error.error_number, c.expected_errno) << c.name;
    EXPECT_EQ(error.message, os_error_text(c.expected_errno)) << c.name;
  }
  fs::remove_all(dir);
}

}  // namespace

// A child counts as ended from the moment the kernel has it exiting, before
// waitpid can report it: a killed multithreaded server is torn down for a
// while after its first thread is gone, and must not be taken for running.
TEST(ChildProcesses, AKilledChildCountsAsEndedAndARunningOneDoesNot) {
  auto child = spawn_child({"/bin/sleep", {"30"}, {}});
  ASSERT_TRUE(child) << child.error().message;
  EXPECT_FALSE((*child)->has_ended_or_is_ending());
  ASSERT_EQ(::kill((*child)->pid(), SIGKILL), 0);
  bool ended = false;
  for (int i = 0; i < 2000 && !ended; ++i) {
    ended = (*child)->has_ended_or_is_ending();
    if (!ended) ::usleep(1000);
  }
  EXPECT_TRUE(ended);
  (*child)->kill_and_wait();
  EXPECT_TRUE((*child)->has_ended_or_is_ending());
}
