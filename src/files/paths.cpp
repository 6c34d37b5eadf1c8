/*
 * Takes file names out of byte paths and checks them by text alone, without touching the disk.
 * path_file_name finds the last component, and both vorevi_file_name and is_vorevi_file_path start
 * from its answer. decode_dialog_path stands apart: it turns Base64 text into a path and refuses a
 * blank one.
 */
#include "files/paths.h"

#include "files/base64.h"
#include "text/utf8.h"

namespace nestkeep::files {

namespace {

// The code points with the Unicode White_Space property. The zero width space U+200B lacks it, so
// the range ends at U+200A.
bool is_unicode_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0d) || c == 0x20 || c == 0x85 || c == 0xa0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f || c == 0x3000;
}

// Extension of a file name: the text after the last dot, where a dot that
// begins the name does not count.
std::optional<std::string_view> extension_of(std::string_view name) {
  const auto dot = name.rfind('.');
  // ".nestkeep" has no extension, while "a." has an empty one, which the length comparison in
  // is_vorevi_file_path then refuses.
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  return name.substr(dot + 1);
}

}  // namespace

std::string path_to_display_string(std::string_view path) { return text::to_valid_utf8(path); }

std::optional<std::string> path_file_name(std::string_view path) {
  // Walk the components the way the path would be read: empty components
  // (repeated slashes) and "." after the first component are skipped.
  std::string_view last;
  bool have_last = false;
  std::size_t i = 0;
  bool first = true;
  // The bound includes path.size() because a trailing slash leaves i there; substr accepts that
  // position and gives an empty part. For "a/b/." the parts are "a", "b" and ".", and the skipped
  // "." leaves "b" as the last.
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
  if (name && text::is_valid_utf8(*name)) return *name;
  return std::string(kFallbackFileName);
}

bool is_vorevi_file_path(std::string_view path) {
  const auto name = path_file_name(path);
  if (!name) return false;
  const auto ext = extension_of(*name);
  // Equal lengths let the loop index both strings with one k.
  if (!ext || ext->size() != kDocumentExtension.size() || !text::is_valid_utf8(*ext)) return false;
  for (std::size_t k = 0; k < ext->size(); ++k) {
    char c = (*ext)[k];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kDocumentExtension[k]) return false;
  }
  return true;
}

std::optional<std::string> decode_dialog_path(std::string_view encoded) {
  auto bytes = base64_decode<std::string>(encoded);
  if (!bytes || !text::is_valid_utf8(*bytes)) return std::nullopt;
  for (std::string_view rest = *bytes; !rest.empty();) {
    const text::Utf8Sequence sequence = text::next_utf8_sequence(rest);
    // One visible character is enough, so the walk stops there and hands over the whole text,
    // leading spaces included. Validity was checked first, so each step decodes a proper sequence.
    if (!is_unicode_white_space(sequence.code)) return std::move(*bytes);
    rest.remove_prefix(sequence.length);
  }
  return std::nullopt;
}

}  // namespace nestkeep::files
