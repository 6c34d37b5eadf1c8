#pragma once
// Answers the web view's requests for the application's own origin from the
// embedded asset table. Shared by the desktop window's scheme handler and by
// the bridge host, so both serve exactly the same bytes and types.
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "config/asset_table.h"

namespace nestkeep::config {

struct AssetResponse {
  std::vector<unsigned char> body;
  std::string content_type;
  std::string key;  // the key that answered (may be a fallback)
};

// The path of `url` below `origin` ("nestkeep://app"): cut at the first '?'
// or '#'; a URL of another origin yields the empty path.
std::string asset_request_path(std::string_view url, std::string_view origin);

// Percent-decodes; byte sequences that are not valid UTF-8 become U+FFFD.
std::string percent_decode_lossy(std::string_view text);

// "/" + components joined: '/' and '\\' separate, empty and "." components
// drop out, ".." stays; no trailing '/'.
std::string normalize_asset_key(std::string_view candidate);

// The four candidate keys for a decoded request path, in lookup order.
std::vector<std::string> asset_candidates(std::string_view decoded_path);

// Content type from the bytes and the requested path.
std::string asset_content_type(std::string_view requested_path, const std::vector<unsigned char>& bytes);

// The whole request algorithm. Fails only when even the start page is missing:
// "asset not found: <path>".
std::expected<AssetResponse, std::string> serve_asset(const AssetTable& table, std::string_view url,
                                                      std::string_view origin);

}  // namespace nestkeep::config
