#include "platform/atomic_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/secure_random.h"
#include "platform/file_error.h"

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

// The failure of the last system call.
std::unexpected<FileError> last_error() { return std::unexpected(file_error(errno)); }

// A failure to create the temporary file: the system's text behind a fixed
// prefix, the error number kept.
std::unexpected<FileError> creation_error(int error_number) {
  return std::unexpected(
      FileError{error_number, "Unable to create the temporary file atomically: " + os_error_text(error_number)});
}

// Finds a free temporary name ".nestkeep-save-<32 hex>.tmp" in the folder of
// `target`: `claim` tries one candidate and succeeds when it took the name;
// EEXIST means the name is in use (another is drawn), any other error ends
// the search.
template <class Claim>
std::expected<std::string, FileError> claim_temp_name(const std::string& target, Claim claim) {
  const std::string folder = parent_folder_of(target);
  if (folder.empty()) return std::unexpected(FileError{0, kNoParentFolderText});
  for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
    const auto hex = secure_random_hex(16);
    if (!hex || hex->size() != 32) return std::unexpected(FileError{0, kNoTempNameText});
    std::string path = (std::filesystem::path(folder) / (".nestkeep-save-" + *hex + ".tmp")).string();
    const std::expected<void, FileError> claimed = claim(path);
    if (claimed) return path;
    if (claimed.error().error_number == EEXIST) continue;
    return creation_error(claimed.error().error_number);
  }
  return std::unexpected(FileError{EEXIST, kNoFreeTempNameText});
}

// Moves `from` to `to` only when nothing exists at `to`.
std::expected<void, FileError> rename_no_replace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  if (errno != EINVAL && errno != ENOSYS) return last_error();
  // File systems without RENAME_NOREPLACE: a hard link fails when the name
  // exists, which gives the same guarantee.
  if (::link(from.c_str(), to.c_str()) != 0) return last_error();
  ::unlink(from.c_str());
  return {};
}

// Links an open nameless file (O_TMPFILE) to `name`.
std::expected<void, FileError> link_open_file(int fd, const std::string& name) {
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return {};
  const int err = errno;
  if (err != ENOENT || ::access("/proc/self/fd", F_OK) == 0) return std::unexpected(file_error(err));
  // No /proc: the direct form needs a privilege most users lack.
  if (::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return {};
  return last_error();
}

// Creates a nameless file in `folder`; -1 with errno EOPNOTSUPP when the file
// system cannot.
int open_nameless_file(const std::string& folder, int flags) {
  const int fd = ::open(folder.c_str(), O_TMPFILE | flags | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  // Kernels and file systems without O_TMPFILE answer one of these.
  if (errno == EISDIR || errno == EINVAL) errno = EOPNOTSUPP;
  return -1;
}

}  // namespace

std::expected<TempFile, FileError> create_portfolio_temp_file(const std::string& target) {
  UniqueFd fd;
  auto path = claim_temp_name(target, [&fd](const std::string& candidate) -> std::expected<void, FileError> {
    const int opened = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (opened < 0) return last_error();
    fd.reset(opened);
    return {};
  });
  if (!path) return std::unexpected(std::move(path.error()));
  return TempFile{std::move(*path), std::move(fd)};
}

std::expected<void, FileError> sync_folder_of(const std::string& path) {
  const std::string folder = parent_folder_of(path);
  if (folder.empty()) return std::unexpected(file_error(ENOENT));
  UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir) return last_error();
  if (::fsync(dir.get()) != 0) {
    // Some file systems cannot flush a folder; the rename itself stands.
    if (errno != EINVAL && errno != EROFS) return last_error();
  }
  return {};
}

std::expected<void, FileError> replace_file_durably(const std::string& target, const std::string& temp_path) {
  struct stat st {};
  if (::lstat(target.c_str(), &st) == 0) {
    // Something exists at the target: replace it in one call. A folder
    // cannot be replaced by a file, which rename reports itself.
    if (::rename(temp_path.c_str(), target.c_str()) != 0) return last_error();
  } else {
    if (auto moved = rename_no_replace(temp_path, target); !moved) return moved;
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

std::expected<void, FileError> replace_with_retries(const ReplaceAttempt& attempt,
                                                    const std::function<void(std::chrono::milliseconds)>& sleep) {
  static constexpr std::chrono::milliseconds kDelays[] = {std::chrono::milliseconds(25), std::chrono::milliseconds(75),
                                                         std::chrono::milliseconds(150)};
  std::expected<void, FileError> outcome = attempt();
  for (const auto delay : kDelays) {
    if (outcome || !is_retryable_replace_error(outcome.error().error_number)) return outcome;
    if (sleep) {
      sleep(delay);
    } else {
      std::this_thread::sleep_for(delay);
    }
    outcome = attempt();
  }
  return outcome;
}

std::expected<PendingFile, FileError> create_pending_file(const std::string& target) {
  const std::string folder = parent_folder_of(target);
  if (folder.empty()) return std::unexpected(FileError{0, kNoParentFolderText});
  const int fd = open_nameless_file(folder, O_WRONLY);
  if (fd >= 0) return PendingFile{UniqueFd(fd), {}};
  if (errno != EOPNOTSUPP) return creation_error(errno);
  auto temp = create_portfolio_temp_file(target);
  if (!temp) return std::unexpected(std::move(temp.error()));
  return PendingFile{std::move(temp->fd), std::move(temp->path)};
}

std::expected<void, FileError> link_pending_file(const PendingFile& file, const std::string& name) {
  if (!file.temp_path.empty()) {
    if (::link(file.temp_path.c_str(), name.c_str()) != 0) return last_error();
    return {};
  }
  return link_open_file(file.fd.get(), name);
}

std::expected<void, FileError> name_pending_file(PendingFile& file, const std::string& target) {
  if (!file.temp_path.empty()) return {};
  auto path = claim_temp_name(target, [&file](const std::string& candidate) { return link_open_file(file.fd.get(), candidate); });
  if (!path) return std::unexpected(std::move(path.error()));
  file.temp_path = std::move(*path);
  return {};
}

std::expected<void, FileError> write_all(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(file_error(errno));
    }
    if (n == 0) return std::unexpected(FileError{0, "failed to write whole buffer"});
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  return {};
}

std::expected<void, FileError> sync_file(int fd) {
  if (::fsync(fd) != 0) return std::unexpected(file_error(errno));
  return {};
}

std::expected<std::uint64_t, FileError> file_size(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::unexpected(file_error(errno));
  return static_cast<std::uint64_t>(st.st_size);
}

void adopt_file_identity(int fd, std::uint32_t mode, std::uint32_t uid, std::uint32_t gid) {
  struct stat st {};
  if (::fstat(fd, &st) == 0 && (st.st_uid != uid || st.st_gid != gid)) {
    // Succeeds for the owner's own groups, and for an administrator.
    if (::fchown(fd, uid, gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), gid);
  }
  (void)::fchmod(fd, static_cast<mode_t>(mode & 07777));
}

std::expected<void, FileError> exchange_files(const std::string& a, const std::string& b) {
  if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0) return {};
  return last_error();
}

void restrict_to_owner(const std::string& path) {
  (void)::fchmodat(AT_FDCWD, path.c_str(), 0600, AT_SYMLINK_NOFOLLOW);
}

bool is_unsupported_swap_error(int error_number) {
  return error_number == EINVAL || error_number == ENOSYS || error_number == EOPNOTSUPP;
}

std::expected<std::uint64_t, FileError> copy_file_durably(const std::string& from, const std::string& to) {
  UniqueFd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (!in) return std::unexpected(file_error(errno));

  const std::string folder = parent_folder_of(to);
  bool nameless = true;
  UniqueFd out(open_nameless_file(folder.empty() ? "." : folder, O_RDWR));
  if (!out) {
    if (errno != EOPNOTSUPP) return std::unexpected(file_error(errno));
    nameless = false;
    out.reset(::open(to.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!out) return std::unexpected(file_error(errno));
  }
  auto fail = [&](int err) -> std::unexpected<FileError> {
    if (!nameless) ::unlink(to.c_str());
    return std::unexpected(file_error(err));
  };

  std::uint64_t copied = 0;
  bool in_kernel = true;
  std::vector<std::uint8_t> buffer;
  for (;;) {
    ssize_t n = -1;
    if (in_kernel) {
      n = ::copy_file_range(in.get(), nullptr, out.get(), nullptr, std::size_t{1} << 30, 0);
      if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP) && copied == 0) {
        in_kernel = false;
        buffer.resize(std::size_t{1} << 20);
        continue;
      }
    } else {
      n = ::read(in.get(), buffer.data(), buffer.size());
      if (n > 0) {
        if (auto w = write_all(out.get(), std::span(buffer.data(), static_cast<std::size_t>(n))); !w) {
          return fail(w.error().error_number != 0 ? w.error().error_number : EIO);
        }
      }
    }
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    if (n == 0) break;
    copied += static_cast<std::uint64_t>(n);
  }
  (void)::fchmod(out.get(), 0600);
  if (::fsync(out.get()) != 0) return fail(errno);
  if (nameless) {
    if (auto linked = link_open_file(out.get(), to); !linked) return std::unexpected(std::move(linked.error()));
  }
  return copied;
}

std::string local_time_stamp() {
  const std::time_t now = std::time(nullptr);
  struct tm local {};
  ::localtime_r(&now, &local);
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace nestkeep::platform
