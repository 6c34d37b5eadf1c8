#pragma once
// Streaming file access for large files (model packs): open, read in blocks,
// append, flush, and the free space of a volume.
#include <cstdint>
#include <expected>
#include <span>
#include <string>

#include "platform/file_io.h"
#include "platform/unique_fd.h"

namespace nestkeep::platform {

// Opens `path` for writing with mode 0600, creating it or emptying an existing
// file. Never follows a symbolic link at `path` (ELOOP instead).
[[nodiscard]] std::expected<UniqueFd, FileError> open_file_for_writing(const std::string& path);
// Opens `path` for reading.
[[nodiscard]] std::expected<UniqueFd, FileError> open_file_for_reading(const std::string& path);
// Reads up to `buffer.size()` bytes, repeating interrupted reads; 0 means the
// end of the file.
[[nodiscard]] std::expected<std::size_t, FileError> read_some(int fd, std::span<std::uint8_t> buffer);

// Bytes of the volume that holds `folder` that the calling user may still use
// (quotas and reserved blocks considered). The folder must exist.
[[nodiscard]] std::expected<std::uint64_t, FileError> available_disk_bytes(const std::string& folder);

}  // namespace nestkeep::platform
