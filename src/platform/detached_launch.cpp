/*
 * Starts a program that carries on without this process, and writes an executable file for the
 * current user. The launcher reports only whether the start worked: it neither waits for the
 * program nor hands back its process id.
 */
#include "platform/detached_launch.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/unique_fd.h"

extern char** environ;

namespace nestkeep::platform {

std::expected<void, FileError> launch_detached(const std::string& program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  for (int fd = 0; fd < 3; ++fd) posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  // Other descriptors: the application opens its own with O_CLOEXEC; closing
  // the rest here keeps sockets and pipes from reaching the installer.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  // A new session takes the program out of this process's terminal and process group. Blocked and
  // ignored signals would otherwise be inherited, so the mask is emptied and signals go back to
  // their defaults.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  pid_t pid = 0;
  // posix_spawn returns its error number instead of setting errno.
  const int rc = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (rc != 0) return std::unexpected(file_error(rc));
  return {};
}

std::expected<void, FileError> write_private_executable(const std::string& path, std::span<const std::uint8_t> bytes) {
  // O_EXCL makes an existing name fail here, so the unlink calls below concern a file this call
  // created.
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0700));
  if (!fd) return std::unexpected(file_error(errno));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Saved first because unlink may change errno; a write of zero bytes sets none and counts as
      // EIO.
      const int error = n < 0 ? errno : EIO;
      ::unlink(path.c_str());
      return std::unexpected(file_error(error));
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd.get()) != 0) {
    const int error = errno;
    ::unlink(path.c_str());
    return std::unexpected(file_error(error));
  }
  return {};
}

}  // namespace nestkeep::platform
