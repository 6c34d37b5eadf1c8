/*
 * Draws random bytes from the kernel and can spell them as hexadecimal text. secure_random_hex
 * fills its buffer through secure_random_bytes and passes a failure on instead of returning
 * partial text.
 */
#include "platform/secure_random.h"

#include <sys/random.h>

#include <cerrno>
#include <vector>

namespace nestkeep::platform {

std::expected<void, FileError> secure_random_bytes(void* out, std::size_t size) {
  auto* p = static_cast<unsigned char*>(out);
  while (size > 0) {
    // One call may deliver fewer bytes than asked for, so the loop continues behind those already
    // filled.
    ssize_t n = getrandom(p, size, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(file_error(errno));
    }
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return {};
}

std::expected<std::string, FileError> secure_random_hex(std::size_t bytes) {
  std::vector<unsigned char> buf(bytes);
  if (auto drawn = secure_random_bytes(buf.data(), buf.size()); !drawn) return std::unexpected(std::move(drawn.error()));
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes * 2);
  for (unsigned char b : buf) {
    // High half first: 0xa7 becomes "a7".
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 15]);
  }
  return out;
}

}  // namespace nestkeep::platform
