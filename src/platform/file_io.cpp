/*
 * Reads whole files, reports metadata, appends bytes and resolves symbolic links through direct
 * POSIX calls. The functions that take a path refuse one with a zero byte before the first system
 * call, and they turn errno into a FileError right after the call that failed. The two readers
 * share one pattern: open, check the type on the open descriptor, then read until a read returns
 * 0. The reported size only chooses the first buffer and, in the bounded reader, allows an early
 * refusal.
 */
#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/unique_fd.h"

namespace nestkeep::platform {

std::expected<std::vector<std::uint8_t>, FileError> read_file_bytes(const std::string& path) {
  // A path with a zero byte names no file (the system would stop reading it there).
  if (path.find('\0') != std::string::npos) return std::unexpected(file_error(ENOENT));
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) return std::unexpected(file_error(errno));
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return std::unexpected(file_error(errno));
  // Opening a directory read-only succeeds, so it has to be told apart here.
  if (S_ISDIR(st.st_mode)) return std::unexpected(file_error(EISDIR));
  // The extra byte spares a regrowth: a 100-byte file gets 101 bytes, the first read can return
  // 100, and the next still has room to meet the end. A file that reports size 0 but has content
  // starts with one byte and doubles from there.
  std::vector<std::uint8_t> bytes;
  // The size is a hint only: the file may grow or shrink while it is read.
  bytes.resize(S_ISREG(st.st_mode) ? static_cast<std::size_t>(st.st_size) + 1 : 65536);
  std::size_t used = 0;
  for (;;) {
    // The buffer must grow before the read: a read with no room returns 0, which would look like
    // the end of the file.
    if (used == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t n = ::read(fd.get(), bytes.data() + used, bytes.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(file_error(errno));
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  bytes.resize(used);
  return bytes;
}

std::expected<std::vector<std::uint8_t>, FileError> read_regular_file(const std::string& path,
                                                                     std::uint64_t max_size,
                                                                     const std::string& too_large_text) {
  if (path.find('\0') != std::string::npos) return std::unexpected(file_error(ENOENT));
  // O_NOCTTY keeps a terminal device from becoming the controlling terminal, as the type is known
  // only after the open. Checking the descriptor instead of the path means that the file examined
  // is the file read.
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!fd) return std::unexpected(file_error(errno));
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return std::unexpected(file_error(errno));
  if (S_ISDIR(st.st_mode)) return std::unexpected(file_error(EISDIR));
  if (!S_ISREG(st.st_mode)) return std::unexpected(FileError{0, kNotRegularFileText});
  const auto size = static_cast<std::uint64_t>(st.st_size);
  if (size > max_size) return std::unexpected(FileError{0, too_large_text});
  // One byte beyond the size tells a file that grew while it was read.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size) + 1);
  std::size_t used = 0;
  for (;;) {
    // A full buffer of more than `max_size` bytes proves the file too large. With a limit of 100
    // and a reported size of 60, the buffer goes from 61 to min(122, 101) = 101 bytes; filling all
    // 101 is refused, while a file of exactly 100 leaves one byte free and passes.
    if (used == bytes.size()) {
      if (bytes.size() > max_size) return std::unexpected(FileError{0, too_large_text});
      bytes.resize(std::min<std::uint64_t>(bytes.size() * 2, max_size + 1));
    }
    const ssize_t n = ::read(fd.get(), bytes.data() + used, bytes.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(file_error(errno));
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  bytes.resize(used);
  // The usual case leaves one spare byte: not worth copying a whole file to
  // give it back. A file that shrank or grew while read gives its slack back.
  if (bytes.capacity() - used > 64 * 1024) bytes.shrink_to_fit();
  return bytes;
}

std::expected<PathInfo, FileError> path_info(const std::string& path, bool follow) {
  if (path.find('\0') != std::string::npos) return std::unexpected(file_error(ENOENT));
  struct stat st {};
  // lstat describes the link itself, so Kind::Symlink can only come back when `follow` is false.
  // Types not tested below, such as a FIFO or a device, keep the default Other.
  const int rc = follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
  if (rc != 0) return std::unexpected(file_error(errno));
  PathInfo info;
  if (S_ISREG(st.st_mode)) {
    info.kind = PathInfo::Kind::Regular;
  } else if (S_ISDIR(st.st_mode)) {
    info.kind = PathInfo::Kind::Directory;
  } else if (S_ISLNK(st.st_mode)) {
    info.kind = PathInfo::Kind::Symlink;
  }
  info.size = static_cast<std::uint64_t>(st.st_size);
  // The mask drops the file type and keeps the permissions with the setuid, setgid and sticky
  // bits.
  info.mode = st.st_mode & 07777;
  info.uid = st.st_uid;
  info.gid = st.st_gid;
  info.modified_seconds = st.st_mtim.tv_sec;
  info.modified_nanoseconds = st.st_mtim.tv_nsec;
  return info;
}

// ENOTDIR arises when a parent in the path is not a folder, so nothing can exist below it.
bool is_not_found_error(int error_number) { return error_number == ENOENT || error_number == ENOTDIR; }

}  // namespace nestkeep::platform

namespace nestkeep::platform {
std::expected<void, FileError> append_to_file(const std::string& path, std::string_view bytes) {
  if (path.find('\0') != std::string::npos) return std::unexpected(file_error(ENOENT));
  // O_APPEND makes the system move to the current end at each write, also when another process has
  // just extended the file. The mode applies only when this call creates the file.
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!fd) return std::unexpected(file_error(errno));
  for (;;) {
    const ssize_t n = ::write(fd.get(), bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::unexpected(file_error(errno));
    // A short write is reported, not continued: a second write could land behind another writer's
    // bytes. The part already written stays in the file.
    if (static_cast<std::size_t>(n) != bytes.size()) return std::unexpected(file_error(EIO));
    return {};
  }
}

std::expected<std::string, FileError> resolve_link_chain(const std::string& path) {
  namespace fs = std::filesystem;
  // EINVAL, unlike the ENOENT used above, does not count as "not found" in is_not_found_error.
  if (path.find('\0') != std::string::npos) return std::unexpected(file_error(EINVAL));
  std::error_code ec;
  // This only puts the current folder in front of a relative path; ".." and links in parent
  // folders stay for the system to resolve.
  fs::path current = fs::absolute(fs::path(path), ec);
  if (ec) return std::unexpected(file_error(ec.value()));
  // The last round only looks: after 40 links have been followed, hop 40 accepts a target that is
  // not a link and otherwise ends in ELOOP.
  for (int hops = 0; hops <= 40; ++hops) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0) {
      // A missing target ends the chain with success, so a caller can learn where a dangling link
      // points.
      if (is_not_found_error(errno)) return current.string();
      return std::unexpected(file_error(errno));
    }
    if (!S_ISLNK(st.st_mode)) return current.string();
    if (hops == 40) break;
    const fs::path link = fs::read_symlink(current, ec);
    if (ec) return std::unexpected(file_error(ec.value()));
    // For example, /a/b linking to c/d gives /a/c/d; an absolute target replaces the whole path.
    current = link.is_absolute() ? link : current.parent_path() / link;
  }
  return std::unexpected(file_error(ELOOP));
}

}  // namespace nestkeep::platform
