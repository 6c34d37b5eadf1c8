#include "platform/atomic_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <thread>

#include "platform/secure_random.h"
#include "platform/thread_stack.h"

namespace nestkeep::platform {

namespace {

constexpr int kTempNameAttempts = 16;

// The folder that holds `target`; "." for a bare file name, empty when the
// path names no file at all ("" or "/").
std::string parent_folder_of(const std::string& target) {
  const std::filesystem::path path(target);
  if (target.empty() || !path.has_filename()) return {};
  const auto parent = path.parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

// Moves `from` to `to` only when nothing exists at `to`.
int rename_no_replace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  const int err = errno;
  if (err != EINVAL && err != ENOSYS) return err;
  // File systems without RENAME_NOREPLACE: a hard link fails when the name
  // exists, which gives the same guarantee.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

}  // namespace

std::expected<TempFile, std::string> create_portfolio_temp_file(const std::string& target) {
  const std::string folder = parent_folder_of(target);
  if (folder.empty()) return std::unexpected("Atomic portfolio target has no parent folder");
  for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
    const std::string hex = secure_random_hex(16);
    if (hex.size() != 32) return std::unexpected("Unable to generate an atomic portfolio temporary name");
    std::string path = (std::filesystem::path(folder) / (".nestkeep-save-" + hex + ".tmp")).string();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) return TempFile{std::move(path), UniqueFd(fd)};
    const int err = errno;
    if (err == EEXIST) continue;
    return std::unexpected("Unable to create the temporary file atomically: " + os_error_text(err));
  }
  return std::unexpected("Unable to allocate a unique atomic portfolio temporary file");
}

int sync_folder_of(const std::string& path) {
  const std::string folder = parent_folder_of(path);
  if (folder.empty()) return ENOENT;
  UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir) return errno;
  if (::fsync(dir.get()) != 0) {
    const int err = errno;
    // Some file systems cannot flush a folder; the rename itself stands.
    if (err != EINVAL && err != EROFS) return err;
  }
  return 0;
}

int replace_file_durably(const std::string& target, const std::string& temp_path) {
  struct stat st {};
  if (::lstat(target.c_str(), &st) == 0) {
    // Something exists at the target: replace it in one call. A folder
    // cannot be replaced by a file, which rename reports itself.
    if (::rename(temp_path.c_str(), target.c_str()) != 0) return errno;
  } else {
    if (const int err = rename_no_replace(temp_path, target); err != 0) return err;
  }
  return sync_folder_of(target);
}

bool is_retryable_replace_error(int error_number) {
  switch (error_number) {
    case EBUSY:     // the file or its mount point is in use
    case ETXTBSY:   // the file is being executed or written through a mapping
    case EAGAIN:    // a lock is held (EWOULDBLOCK has the same value)
    case EINTR:     // interrupted by a signal
      return true;
    default:
      return false;
  }
}

int replace_with_retries(const std::function<int()>& attempt,
                         const std::function<void(std::chrono::milliseconds)>& sleep) {
  static constexpr std::chrono::milliseconds kDelays[] = {std::chrono::milliseconds(25), std::chrono::milliseconds(75),
                                                         std::chrono::milliseconds(150)};
  int err = attempt();
  for (const auto delay : kDelays) {
    if (err == 0 || !is_retryable_replace_error(err)) return err;
    if (sleep) {
      sleep(delay);
    } else {
      std::this_thread::sleep_for(delay);
    }
    err = attempt();
  }
  return err;
}

}  // namespace nestkeep::platform
