/*
 * Escapes text byte by byte for use in a URL, either as one value or as a path whose segments are
 * checked and encoded separately.
 */
#include "text/percent_encoding.h"

namespace nestkeep::text {
namespace {

// The explicit ranges do not depend on the locale, and bytes above 0x7F fall outside them.
bool is_unreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

}  // namespace

std::string percent_encode(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (const char c : value) {
    if (is_unreserved(c)) {
      out += c;
      continue;
    }
    // A signed char could give a negative index into kHex; as unsigned, 0xC3 splits into 12 and 3,
    // giving "%C3".
    const auto b = static_cast<unsigned char>(c);
    out += '%';
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
  }
  return out;
}

std::optional<std::string> percent_encode_path(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = path.find('/', start);
    const std::string_view segment = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Encoding leaves dots as they are, so dot segments are refused here. The empty test also
    // catches a leading, trailing or doubled "/".
    if (segment.empty() || segment == "." || segment == "..") return std::nullopt;
    if (start > 0) out += '/';
    out += percent_encode(segment);
    if (end == std::string_view::npos) return out;
    start = end + 1;
  }
}

}  // namespace nestkeep::text
