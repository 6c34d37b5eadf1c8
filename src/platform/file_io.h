#pragma once
// Plain file reading and metadata, with the system's error numbers.
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_error.h"

namespace nestkeep::platform {

// The whole file; the error is the system's message.
[[nodiscard]] std::expected<std::vector<std::uint8_t>, FileError> read_file_bytes(const std::string& path);

// Answered (with error number 0) for a path that names a FIFO, a device or a
// socket, itself or through symbolic links.
inline constexpr const char* kNotRegularFileText = "The file is not a regular file";

// The whole of a regular file of at most `max_size` bytes. The file is opened
// without blocking (a FIFO never holds the caller up), then anything but a
// regular file is refused with kNotRegularFileText and a larger file with
// `too_large_text`, both before a byte is read; a file that grows past
// `max_size` while it is read is refused too.
[[nodiscard]] std::expected<std::vector<std::uint8_t>, FileError> read_regular_file(const std::string& path,
                                                                                   std::uint64_t max_size,
                                                                                   const std::string& too_large_text);

struct PathInfo {
  enum class Kind { Regular, Directory, Symlink, Other } kind = Kind::Other;
  std::uint64_t size = 0;
  std::uint32_t mode = 0;  // permission bits
  std::uint32_t uid = 0;
  std::uint32_t gid = 0;
  std::int64_t modified_seconds = 0;      // since 1970-01-01T00:00:00Z
  std::int64_t modified_nanoseconds = 0;  // 0..999,999,999
};
// Metadata of `path`, following a final symbolic link when `follow` is true.
[[nodiscard]] std::expected<PathInfo, FileError> path_info(const std::string& path, bool follow);

// True for the errors that mean "nothing by that name" (as opposed to, say,
// a permission problem).
bool is_not_found_error(int error_number);

// The file that `path` names once symbolic links are followed (a chain of at
// most 40 links; a relative link is taken against its own folder), as an
// absolute path; a path that is not a link comes back absolute, and a link
// whose target does not exist yet answers that target. The error is that of
// the failed call (ELOOP for a longer chain, EINVAL for a path with a zero
// byte).
[[nodiscard]] std::expected<std::string, FileError> resolve_link_chain(const std::string& path);

// Appends the bytes to the file in one write (so that lines of concurrent
// writers never interleave), creating it with mode 0600 when missing. A final
// symbolic link is not followed.
[[nodiscard]] std::expected<void, FileError> append_to_file(const std::string& path, std::string_view bytes);

}  // namespace nestkeep::platform
