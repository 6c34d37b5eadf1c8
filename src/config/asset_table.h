#pragma once
// The embedded asset table: the UI build and the licence notices, each file
// Brotli-compressed, looked up by exact key ("/index.html").
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace nestkeep::config {

struct AssetIndexEntry {
  std::string_view key;
  std::uint32_t offset;
  std::uint32_t size;
};

struct AssetTable {
  const AssetIndexEntry* index = nullptr;  // sorted by key bytes
  std::size_t count = 0;
  const unsigned char* blob = nullptr;
  const std::string_view* script_digests = nullptr;
  std::size_t digest_count = 0;

  // Compressed bytes of a key, or nothing.
  std::optional<std::basic_string_view<unsigned char>> compressed(std::string_view key) const;
  // Uncompressed bytes of a key; nothing when unknown or when the value does
  // not decompress.
  std::optional<std::vector<unsigned char>> get(std::string_view key) const;
  // The script digests ("'sha256-…'") plus the page's own (none).
  std::vector<std::string_view> digests_for_page(std::string_view page_key) const;
};

// The table linked into the executable (generated at build time).
AssetTable embedded_asset_table();

// Streams Brotli-compressed bytes through 4,096-byte buffers. Nothing on a
// malformed or truncated stream.
std::optional<std::vector<unsigned char>> brotli_decompress(const unsigned char* data, std::size_t size);

}  // namespace nestkeep::config
