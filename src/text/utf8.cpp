/*
 * Decodes UTF-8 one sequence at a time and builds validation and repair on that step.
 * next_utf8_sequence consumes at least one byte of non-empty input even when it is invalid, which
 * is what makes both loops end. Validation stops at the first invalid sequence, while repair
 * replaces it and goes on.
 */
#include "text/utf8.h"

#include <cstdint>
#include <cstring>

namespace nestkeep::text {

Utf8Sequence next_utf8_sequence(std::string_view bytes) noexcept {
  if (bytes.empty()) return {};
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {1, lead, true};
  std::size_t trailing = 0;
  char32_t code = 0;
  unsigned char second_min = 0x80, second_max = 0xBF;  // the second byte's range (table 3-7)
  if (lead >= 0xC2 && lead <= 0xDF) {
    trailing = 1;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    trailing = 2;
    code = lead & 0x0F;
    if (lead == 0xE0) second_min = 0xA0;  // no overlong forms
    if (lead == 0xED) second_max = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    trailing = 3;
    code = lead & 0x07;
    if (lead == 0xF0) second_min = 0x90;  // no overlong forms
    if (lead == 0xF4) second_max = 0x8F;  // nothing above U+10FFFF
  } else {
    // Continuation bytes, C0, C1 and F5 to FF cannot start a sequence, so each is an invalid unit
    // of its own.
    return {1, 0, false};
  }
  for (std::size_t k = 1; k <= trailing; ++k) {
    const unsigned char min = k == 1 ? second_min : 0x80, max = k == 1 ? second_max : 0xBF;
    // The size test comes first so that no byte past the end is read. The offending byte is not
    // counted, since it may start the next sequence: E2 82 7A fails at k = 2 with length 2, and
    // the "z" is read next.
    if (k >= bytes.size() || byte(k) < min || byte(k) > max) return {k, 0, false};
    // Each trailing byte adds six bits: C3 A9 gives 3 shifted left by six plus 0x29, which is
    // 0xE9.
    code = (code << 6) | (byte(k) & 0x3F);
  }
  return {trailing + 1, code, true};
}

bool is_valid_utf8(std::string_view bytes) noexcept {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  std::size_t i = 0;
  while (i < bytes.size()) {
    // Runs of ASCII (large Base64 and JSON texts) are skipped a word at a time.
    if (i + 8 <= bytes.size()) {
      std::uint64_t word;
      // The position may be unaligned, so the word is copied and not read through a cast pointer.
      // The mask tests every byte's top bit, so byte order does not matter.
      std::memcpy(&word, bytes.data() + i, sizeof word);
      if ((word & kHighBits) == 0) {
        i += 8;
        continue;
      }
    }
    // Reached for ASCII bytes in a mixed word or in a tail shorter than eight bytes.
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    const Utf8Sequence sequence = next_utf8_sequence(bytes.substr(i));
    if (!sequence.valid) return false;
    i += sequence.length;
  }
  return true;
}

std::string to_valid_utf8(std::string_view bytes) {
  std::string out;
  // Only an estimate, as a replacement may be longer than the bytes it stands for.
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    const Utf8Sequence sequence = next_utf8_sequence(bytes);
    if (sequence.valid) out.append(bytes.substr(0, sequence.length));
    else out.append(kReplacementCharacter);
    bytes.remove_prefix(sequence.length);
  }
  return out;
}

}  // namespace nestkeep::text
