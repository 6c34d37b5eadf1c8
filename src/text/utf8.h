#pragma once

// UTF-8 as the Unicode standard defines it (chapter 3, table 3-7: no overlong
// forms, no surrogates, nothing above U+10FFFF), in one place for every folder.

#include <cstddef>
#include <string>
#include <string_view>

namespace nestkeep::text {

// The sequence at the start of a text: a well-formed one with its scalar
// value, or an ill-formed one whose `length` is its maximal subpart (the
// longest prefix of a well-formed sequence, at least one byte), which is what
// one U+FFFD replaces under the Unicode "best practice" and the WHATWG
// Encoding standard's UTF-8 decoder.
struct Utf8Sequence {
  std::size_t length = 0;
  char32_t code = 0;
  bool valid = false;
};

// The sequence at the start of `bytes`; `length` is 0 only for empty input.
[[nodiscard]] Utf8Sequence next_utf8_sequence(std::string_view bytes) noexcept;

// Whether all of `bytes` is well-formed UTF-8.
[[nodiscard]] bool is_valid_utf8(std::string_view bytes) noexcept;

// `bytes` with each maximal ill-formed subpart replaced by U+FFFD; valid text
// comes back unchanged.
[[nodiscard]] std::string to_valid_utf8(std::string_view bytes);

// The UTF-8 encoding of U+FFFD.
inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

}  // namespace nestkeep::text
