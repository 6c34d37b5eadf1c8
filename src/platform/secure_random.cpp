#include "platform/secure_random.h"

#include <sys/random.h>

#include <cerrno>
#include <vector>

namespace nestkeep::platform {

bool secure_random_bytes(void* out, std::size_t size) {
  auto* p = static_cast<unsigned char*>(out);
  while (size > 0) {
    ssize_t n = getrandom(p, size, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

std::string secure_random_hex(std::size_t bytes) {
  std::vector<unsigned char> buf(bytes);
  if (!secure_random_bytes(buf.data(), buf.size())) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes * 2);
  for (unsigned char b : buf) {
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 15]);
  }
  return out;
}

}  // namespace nestkeep::platform
