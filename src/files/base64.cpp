#include "files/base64.h"

#include <array>
#include <cstring>

namespace nestkeep::files {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kInvalid = 0xff;
constexpr char kPad = '=';

constexpr std::array<std::uint8_t, 256> make_decode_table() {
  std::array<std::uint8_t, 256> table{};
  for (auto& v : table) v = kInvalid;
  for (std::uint8_t i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
  return table;
}
constexpr auto kDecode = make_decode_table();

// The two symbols of every 12-bit value, for writing two at a time (about
// twice as fast as one at a time on tens of MiB).
constexpr std::array<std::array<char, 2>, 4096> make_symbol_pairs() {
  std::array<std::array<char, 2>, 4096> pairs{};
  for (std::size_t i = 0; i < pairs.size(); ++i) pairs[i] = {kAlphabet[i >> 6], kAlphabet[i & 63]};
  return pairs;
}
constexpr auto kSymbolPairs = make_symbol_pairs();

std::string invalid_symbol(std::size_t index, unsigned char byte) {
  return "Invalid symbol " + std::to_string(byte) + ", offset " + std::to_string(index) + ".";
}

}  // namespace

std::string base64_encode(std::span<const std::uint8_t> bytes) {
  std::string out;
  base64_append(out, bytes);
  return out;
}

void base64_append(std::string& out, std::span<const std::uint8_t> bytes) {
  const std::size_t whole = bytes.size() / 3 * 3;
  const std::size_t rest = bytes.size() - whole;
  const std::size_t at = out.size();
  const std::size_t length = at + (bytes.size() + 2) / 3 * 4;
  // The operation answers `length`, not the size it is handed: g++ 12's
  // library hands it the grown capacity, which may be larger.
  out.resize_and_overwrite(length, [&](char* data, std::size_t) {
    char* o = data + at;
    // Whole groups of three bytes, two symbols per table look-up.
    for (std::size_t i = 0; i < whole; i += 3) {
      const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
      std::memcpy(o, kSymbolPairs[n >> 12].data(), 2);
      std::memcpy(o + 2, kSymbolPairs[n & 0xfff].data(), 2);
      o += 4;
    }
    if (rest > 0) {
      std::uint32_t n = std::uint32_t{bytes[whole]} << 16;
      if (rest == 2) n |= std::uint32_t{bytes[whole + 1]} << 8;
      *o++ = kAlphabet[(n >> 18) & 63];
      *o++ = kAlphabet[(n >> 12) & 63];
      *o++ = rest == 2 ? kAlphabet[(n >> 6) & 63] : kPad;
      *o++ = kPad;
    }
    return length;
  });
}

// The errors are reported in the order a reader meets them: the last quad is
// kept apart because only it may carry padding; everything before it must be
// plain alphabet.
std::expected<std::size_t, std::string> base64_decode_into(std::string_view text, std::uint8_t* out) {
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  const std::size_t rem = size % 4;

  // A single trailing character outside the alphabet (a line break, say) is
  // named as such rather than as a bad length.
  if (rem == 1) {
    const unsigned char last = in[size - 1];
    if (last != kPad && kDecode[last] == kInvalid) return std::unexpected(invalid_symbol(size - 1, last));
  }

  std::size_t body = size - rem;
  if (rem == 0) body = size >= 4 ? size - 4 : 0;

  std::size_t written = 0;
  for (std::size_t i = 0; i < body; i += 4) {
    const std::uint8_t a = kDecode[in[i]], b = kDecode[in[i + 1]], c = kDecode[in[i + 2]], d = kDecode[in[i + 3]];
    if (((a | b | c | d) & 0xc0) != 0) {  // some byte is outside the alphabet
      for (std::size_t k = i; k < i + 4; ++k) {
        if (kDecode[in[k]] == kInvalid) return std::unexpected(invalid_symbol(k, in[k]));
      }
    }
    const std::uint32_t n = (std::uint32_t{a} << 18) | (std::uint32_t{b} << 12) | (std::uint32_t{c} << 6) | d;
    out[written++] = static_cast<std::uint8_t>(n >> 16);
    out[written++] = static_cast<std::uint8_t>(n >> 8);
    out[written++] = static_cast<std::uint8_t>(n);
  }

  // The final (up to four) characters.
  std::uint8_t morsels[4] = {0, 0, 0, 0};
  std::size_t morsel_count = 0;
  std::size_t padding = 0;
  std::size_t first_padding = 0;
  unsigned char last_symbol = 0;
  for (std::size_t k = body; k < size; ++k) {
    const unsigned char ch = in[k];
    if (ch == kPad) {
      // Padding may only follow at least two symbols of the quad.
      if (k - body < 2) return std::unexpected(invalid_symbol(k, ch));
      if (padding == 0) first_padding = k;
      ++padding;
      continue;
    }
    if (padding > 0) return std::unexpected(invalid_symbol(first_padding, kPad));
    const std::uint8_t v = kDecode[ch];
    if (v == kInvalid) return std::unexpected(invalid_symbol(k, ch));
    last_symbol = ch;
    morsels[morsel_count++] = v;
  }
  if (size > 0 && morsel_count < 2) {
    return std::unexpected("Invalid input length: " + std::to_string(body + morsel_count));
  }
  if ((padding + morsel_count) % 4 != 0) return std::unexpected("Invalid padding");

  const std::size_t tail_bytes = morsel_count * 6 / 8;
  const std::uint32_t n = (std::uint32_t{morsels[0]} << 26) | (std::uint32_t{morsels[1]} << 20) |
                          (std::uint32_t{morsels[2]} << 14) | (std::uint32_t{morsels[3]} << 8);
  const std::uint32_t unused_mask = tail_bytes == 0 ? ~0u : (~0u >> (tail_bytes * 8));
  if (morsel_count > 0 && (n & unused_mask) != 0) {
    return std::unexpected("Invalid last symbol " + std::to_string(last_symbol) + ", offset " +
                           std::to_string(body + morsel_count - 1) + ".");
  }
  for (std::size_t k = 0; k < tail_bytes; ++k) out[written++] = static_cast<std::uint8_t>(n >> (24 - 8 * k));
  return written;
}

}  // namespace nestkeep::files
