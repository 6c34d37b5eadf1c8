/*
 * Opens files as owned descriptors and reads them block by block, so the caller's buffer sets the
 * memory used. read_some takes a bare descriptor and leaves it open.
 */
#include "platform/file_stream.h"

#include <fcntl.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <limits>

namespace nestkeep::platform {

std::expected<UniqueFd, FileError> open_file_for_writing(const std::string& path) {
  // O_TRUNC empties an existing file as soon as the open succeeds, and that file keeps its own
  // permissions.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return std::unexpected(file_error(errno));
  return UniqueFd(fd);
}

std::expected<UniqueFd, FileError> open_file_for_reading(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::unexpected(file_error(errno));
  return UniqueFd(fd);
}

std::expected<std::size_t, FileError> read_some(int fd, std::span<std::uint8_t> buffer) {
  for (;;) {
    ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) return std::unexpected(file_error(errno));
  }
}

std::expected<std::uint64_t, FileError> available_disk_bytes(const std::string& folder) {
  struct statvfs st {};
  if (::statvfs(folder.c_str(), &st) != 0) return std::unexpected(file_error(errno));
  // f_bavail counts in units of f_frsize; the block size stands in when that is 0.
  const std::uint64_t unit = st.f_frsize ? st.f_frsize : st.f_bsize;
  const std::uint64_t blocks = st.f_bavail;
  // Dividing the maximum by the unit detects an overflow without computing the product; the result
  // is then capped at the maximum.
  if (unit != 0 && blocks > std::numeric_limits<std::uint64_t>::max() / unit) {
    return std::numeric_limits<std::uint64_t>::max();
  }
  return blocks * unit;
}

}  // namespace nestkeep::platform
