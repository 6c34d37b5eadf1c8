#pragma once
// Starts a program that outlives this process: from an argument list (never
// a shell), in a session of its own, standard streams on the null device,
// every other descriptor closed. Used to hand a verified update installer
// over just before the application ends.
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

#include "platform/file_error.h"

namespace nestkeep::platform {

// The error is that of the failed start.
[[nodiscard]] std::expected<void, FileError> launch_detached(const std::string& program, const std::vector<std::string>& args);

// Writes `bytes` to a new file at `path` (which must not exist), readable,
// writable and executable by this user only, and flushes it to disk. A
// partly written file is removed.
[[nodiscard]] std::expected<void, FileError> write_private_executable(const std::string& path,
                                                                std::span<const std::uint8_t> bytes);

}  // namespace nestkeep::platform
