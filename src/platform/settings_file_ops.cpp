#include "platform/settings_file_ops.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>

#include "platform/unique_fd.h"

namespace nestkeep::platform {

namespace {

// ".nestkeep-save-" + 32 lowercase hexadecimal digits + ".tmp"
bool is_temporary_name(std::string_view name) {
  constexpr std::string_view prefix = ".nestkeep-save-";
  constexpr std::string_view suffix = ".tmp";
  if (name.size() != prefix.size() + 32 + suffix.size()) return false;
  if (!name.starts_with(prefix) || !name.ends_with(suffix)) return false;
  for (char c : name.substr(prefix.size(), 32)) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// The failure of the last system call.
std::unexpected<FileError> last_error() { return std::unexpected(file_error(errno)); }

struct DirCloser {
  void operator()(DIR* d) const {
    if (d) ::closedir(d);
  }
};

}  // namespace

std::expected<std::string, FileError> read_whole_file(const std::string& path) {
  static_assert(kNotRegularFileError == EINVAL);
  // Opened without blocking: a FIFO in place of the file must not hold up its reader.
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!fd) return last_error();
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return last_error();
  if (S_ISDIR(st.st_mode)) return std::unexpected(file_error(EISDIR));
  if (!S_ISREG(st.st_mode)) return std::unexpected(file_error(kNotRegularFileError));
  std::string text;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return last_error();
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

std::expected<void, FileError> write_new_file(const std::string& path, std::string_view bytes) {
  static_assert(kFileExists == EEXIST);
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!fd) return last_error();
  if (auto written = write_all_and_flush(fd.get(), bytes); !written) {
    ::unlink(path.c_str());
    if (written.error().error_number == kWriteAcceptedNothing) return std::unexpected(file_error(EIO));
    return written;
  }
  return {};
}

std::expected<void, FileError> write_all_and_flush(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return last_error();
    }
    if (n == 0) return std::unexpected(FileError{kWriteAcceptedNothing, kWriteAcceptedNothingText});
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return last_error();
  }
  return {};
}

std::expected<void, FileError> hold_temporary_file(int fd) {
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EINTR) return last_error();
  }
  return {};
}

std::expected<int, FileError> remove_abandoned_temporary_files(const std::string& folder) {
  UniqueFd dir_fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir_fd) return last_error();
  const int listing_fd = ::dup(dir_fd.get());
  if (listing_fd < 0) return last_error();
  std::unique_ptr<DIR, DirCloser> dir(::fdopendir(listing_fd));
  if (!dir) {
    const int err = errno;
    ::close(listing_fd);
    return std::unexpected(file_error(err));
  }
  int removed = 0;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string_view name(entry->d_name);
    if (!is_temporary_name(name)) continue;
    UniqueFd file(::openat(dir_fd.get(), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file) continue;
    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) continue;
    // A live writer holds its file locked until it has been renamed into place.
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) continue;
    struct stat named {};
    if (::fstatat(dir_fd.get(), entry->d_name, &named, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (named.st_dev != opened.st_dev || named.st_ino != opened.st_ino) continue;
    if (::unlinkat(dir_fd.get(), entry->d_name, 0) == 0) ++removed;
  }
  return removed;
}

UniqueFd begin_save_in_folder(const std::string& folder, std::chrono::milliseconds wait) {
  UniqueFd dir_fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir_fd) return dir_fd;
  // Held, taken by others (worth waiting for), or not possible here (a file
  // system without locks on folders: nothing to wait for).
  enum class Lock { held, busy, unsupported };
  const auto try_lock = [&](int operation) {
    while (::flock(dir_fd.get(), operation | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      return errno == EWOULDBLOCK ? Lock::busy : Lock::unsupported;
    }
    return Lock::held;
  };
  const Lock exclusive = try_lock(LOCK_EX);
  if (exclusive == Lock::held) {
    // No other save is in flight here: every temporary file is abandoned or
    // held by a writer that does not take part (the per-file hold covers it).
    (void)remove_abandoned_temporary_files(folder);  // failures leave the files for a later save
    // Turning the lock into a shared one may let another save's clean-up in
    // between; this save has no temporary file yet, so nothing is at risk.
    (void)try_lock(LOCK_SH);
    return dir_fd;
  }
  // Without the exclusive lock nothing is cleared (where the folder cannot be
  // locked at all, leftovers stay rather than risk another save's file).
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (Lock shared = try_lock(LOCK_SH); shared == Lock::busy; shared = try_lock(LOCK_SH)) {
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return dir_fd;
}

}  // namespace nestkeep::platform
