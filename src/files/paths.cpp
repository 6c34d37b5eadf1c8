#include "files/paths.h"

#include "files/base64.h"

namespace nestkeep::files {

namespace {

// Length of the valid UTF-8 sequence at `p` (0 when invalid); `bad` receives
// the length of the maximal invalid prefix, at least 1.
std::size_t utf8_sequence(const unsigned char* p, std::size_t n, std::size_t& bad, char32_t& code) {
  const unsigned char b0 = p[0];
  bad = 1;
  if (b0 < 0x80) {
    code = b0;
    return 1;
  }
  std::size_t need = 0;
  unsigned char lo = 0x80, hi = 0xbf;
  if (b0 >= 0xc2 && b0 <= 0xdf) {
    need = 1;
    code = b0 & 0x1f;
  } else if (b0 >= 0xe0 && b0 <= 0xef) {
    need = 2;
    code = b0 & 0x0f;
    if (b0 == 0xe0) lo = 0xa0;
    if (b0 == 0xed) hi = 0x9f;
  } else if (b0 >= 0xf0 && b0 <= 0xf4) {
    need = 3;
    code = b0 & 0x07;
    if (b0 == 0xf0) lo = 0x90;
    if (b0 == 0xf4) hi = 0x8f;
  } else {
    return 0;
  }
  for (std::size_t k = 1; k <= need; ++k) {
    if (k >= n) return 0;
    const unsigned char b = p[k];
    const unsigned char min = k == 1 ? lo : 0x80, max = k == 1 ? hi : 0xbf;
    if (b < min || b > max) return 0;
    code = (code << 6) | (b & 0x3f);
    bad = k + 1;
  }
  return need + 1;
}

bool is_unicode_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0d) || c == 0x20 || c == 0x85 || c == 0xa0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f || c == 0x3000;
}

// Extension of a file name: the text after the last dot, where a dot that
// begins the name does not count.
std::optional<std::string_view> extension_of(std::string_view name) {
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  return name.substr(dot + 1);
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t i = 0, bad = 0;
  char32_t code = 0;
  while (i < bytes.size()) {
    if (p[i] < 0x80) {
      ++i;
      continue;
    }
    const std::size_t len = utf8_sequence(p + i, bytes.size() - i, bad, code);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

std::string path_to_display_string(std::string_view path) {
  if (is_valid_utf8(path)) return std::string(path);
  std::string out;
  out.reserve(path.size() + 8);
  const auto* p = reinterpret_cast<const unsigned char*>(path.data());
  std::size_t i = 0, bad = 0;
  char32_t code = 0;
  while (i < path.size()) {
    const std::size_t len = utf8_sequence(p + i, path.size() - i, bad, code);
    if (len == 0) {
      out += "\xEF\xBF\xBD";
      i += bad;
    } else {
      out.append(path.substr(i, len));
      i += len;
    }
  }
  return out;
}

std::optional<std::string> path_file_name(std::string_view path) {
  // Walk the components the way the path would be read: empty components
  // (repeated slashes) and "." after the first component are skipped.
  std::string_view last;
  bool have_last = false;
  std::size_t i = 0;
  bool first = true;
  while (i <= path.size()) {
    const std::size_t slash = path.find('/', i);
    const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
    const std::string_view part = path.substr(i, end - i);
    if (first && path.starts_with('/')) {
      last = "/";
      have_last = true;
    } else if (!part.empty() && !(part == "." && !first)) {
      last = part;
      have_last = true;
    }
    first = false;
    if (slash == std::string_view::npos) break;
    i = slash + 1;
  }
  if (!have_last || last == "/" || last == "." || last == "..") return std::nullopt;
  return std::string(last);
}

std::string vorevi_file_name(std::string_view path) {
  auto name = path_file_name(path);
  if (name && is_valid_utf8(*name)) return *name;
  return std::string(kFallbackFileName);
}

bool is_vorevi_file_path(std::string_view path) {
  const auto name = path_file_name(path);
  if (!name) return false;
  const auto ext = extension_of(*name);
  if (!ext || ext->size() != kDocumentExtension.size() || !is_valid_utf8(*ext)) return false;
  for (std::size_t k = 0; k < ext->size(); ++k) {
    char c = (*ext)[k];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kDocumentExtension[k]) return false;
  }
  return true;
}

std::optional<std::string> decode_dialog_path(std::string_view text) {
  auto bytes = base64_decode<std::string>(text);
  if (!bytes || !is_valid_utf8(*bytes)) return std::nullopt;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes->data());
  std::size_t i = 0, bad = 0;
  char32_t code = 0;
  while (i < bytes->size()) {
    const std::size_t len = utf8_sequence(p + i, bytes->size() - i, bad, code);
    if (!is_unicode_white_space(code)) return std::move(*bytes);
    i += len;
  }
  return std::nullopt;
}

}  // namespace nestkeep::files
