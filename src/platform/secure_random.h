#pragma once
// The operating system's secure random source.
#include <cstddef>
#include <string>

namespace nestkeep::platform {
// Fills the buffer; false when the source fails.
[[nodiscard]] bool secure_random_bytes(void* out, std::size_t size);
// `bytes` random bytes as lower-case hexadecimal text (empty on failure).
std::string secure_random_hex(std::size_t bytes);
}  // namespace nestkeep::platform
