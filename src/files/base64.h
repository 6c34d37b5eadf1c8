#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding). Encoding always pads;
// decoding is strict: canonical padding, no characters outside the alphabet
// (line breaks included), no stray bits in the last symbol. The decoder's
// error texts are shown to callers as they stand.
#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nestkeep::files {

std::string base64_encode(std::span<const std::uint8_t> bytes);

// Appends the Base64 text of `bytes` to `out`: the very text base64_encode
// answers, without a second buffer (the bridge transport writes large
// strings straight into its message this way).
void base64_append(std::string& out, std::span<const std::uint8_t> bytes);

// Room `out` needs for decoding `text_size` characters.
constexpr std::size_t base64_decoded_capacity(std::size_t text_size) { return (text_size + 3) / 4 * 3; }

// Decodes into `out` (at least base64_decoded_capacity(text.size()) bytes)
// and answers the number of bytes written, or one of:
//   "Invalid symbol {byte}, offset {index}."
//   "Invalid input length: {length}"
//   "Invalid last symbol {byte}, offset {index}."
//   "Invalid padding"
std::expected<std::size_t, std::string> base64_decode_into(std::string_view text, std::uint8_t* out);

// Decodes into a new buffer of type `Bytes` (a vector of bytes with any
// allocator, such as one that wipes on release). The buffer is sized once, so
// no partial copy is left behind in freed memory.
template <class Bytes = std::vector<std::uint8_t>>
std::expected<Bytes, std::string> base64_decode(std::string_view text) {
  Bytes out;
  out.resize(base64_decoded_capacity(text.size()));
  auto written = base64_decode_into(text, reinterpret_cast<std::uint8_t*>(out.data()));
  if (!written) return std::unexpected(std::move(written.error()));
  out.resize(*written);
  return out;
}

}  // namespace nestkeep::files
