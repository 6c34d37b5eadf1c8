/*
 * Finds packed assets by binary search over a sorted index and unpacks them on demand. A lookup
 * yields a view into the table's blob, which get passes to the streaming decoder. An unknown key
 * and a stream that does not decode both come back as nullopt, so a caller of get cannot tell them
 * apart. Nothing is cached: each get decodes again into a fresh vector.
 */
#include "config/asset_table.h"

#include <brotli/decode.h>

#include <algorithm>
#include <memory>

namespace nestkeep::config {

std::optional<std::basic_string_view<unsigned char>> AssetTable::compressed(std::string_view key) const {
  const AssetIndexEntry* end = index + count;
  const AssetIndexEntry* it =
      std::lower_bound(index, end, key, [](const AssetIndexEntry& e, std::string_view k) { return e.key < k; });
  // lower_bound stops at the first key not below the wanted one, so equality still has to be
  // tested: "/b" between "/a" and "/c" lands on "/c".
  if (it == end || it->key != key) return std::nullopt;
  return std::basic_string_view<unsigned char>(blob + it->offset, it->size);
}

std::optional<std::vector<unsigned char>> AssetTable::get(std::string_view key) const {
  auto packed = compressed(key);
  if (!packed) return std::nullopt;
  return brotli_decompress(packed->data(), packed->size());
}

std::vector<std::string_view> AssetTable::digests_for_page(std::string_view) const {
  return std::vector<std::string_view>(script_digests, script_digests + digest_count);
}

std::optional<std::vector<unsigned char>> brotli_decompress(const unsigned char* data, std::size_t size) {
  std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> state(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
  if (!state) return std::nullopt;
  std::vector<unsigned char> out;
  // Only a starting capacity; the vector grows past it as output arrives.
  out.reserve(size);
  unsigned char outbuf[4096];
  std::size_t pos = 0;
  BrotliDecoderResult result = BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT;
  for (;;) {
    std::size_t chunk = std::min<std::size_t>(4096, size - pos);
    const std::uint8_t* next_in = data + pos;
    std::size_t avail_in = chunk;
    do {
      std::uint8_t* next_out = outbuf;
      std::size_t avail_out = sizeof outbuf;
      result = BrotliDecoderDecompressStream(state.get(), &avail_in, &next_in, &avail_out, &next_out, nullptr);
      out.insert(out.end(), outbuf, outbuf + (sizeof outbuf - avail_out));
      if (result == BROTLI_DECODER_RESULT_ERROR) return std::nullopt;
    } while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT || (avail_in > 0 && result != BROTLI_DECODER_RESULT_SUCCESS));
    pos += chunk - avail_in;
    // Success with input left over means trailing bytes, and the whole result is dropped.
    if (result == BROTLI_DECODER_RESULT_SUCCESS) return pos == size ? std::optional(std::move(out)) : std::nullopt;
    if (pos >= size) return std::nullopt;  // input exhausted before the stream ended
  }
}

}  // namespace nestkeep::config
