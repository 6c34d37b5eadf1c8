#pragma once
// The operating system's secure random source.
#include <cstddef>
#include <expected>
#include <string>

#include "platform/file_error.h"

namespace nestkeep::platform {
// Fills the buffer; fails when the source fails.
[[nodiscard]] std::expected<void, FileError> secure_random_bytes(void* out, std::size_t size);
// `bytes` random bytes as lower-case hexadecimal text.
[[nodiscard]] std::expected<std::string, FileError> secure_random_hex(std::size_t bytes);
}  // namespace nestkeep::platform
