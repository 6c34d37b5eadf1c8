#pragma once
// The allow-lists of the market-data commands and the request paths they
// build. Every function answers the request path to append to the
// market-data service base (already percent-encoded for the URL), or nothing
// when the argument is refused; a refused argument never reaches the network.
//
// Encoding: the accepted text is kept as it is except that bytes a URL cannot
// carry (space, "#", non-ASCII, control bytes, a "%" not followed by two hex
// digits, and "?" inside an identifier) are percent-encoded. A path segment
// that is "." or ".." (also percent-encoded) is refused, so that no request
// leaves its resource prefix.
#include <optional>
#include <string>
#include <string_view>

namespace nestkeep::ostrel {

// White space in the Unicode sense removed at both ends of UTF-8 text.
std::string_view trim_unicode(std::string_view text);
// Unicode upper-case mapping of `text`, when every resulting character is
// ASCII; nothing otherwise (the callers only accept ASCII results).
std::optional<std::string> ascii_upper(std::string_view text);

std::optional<std::string> exchange_rate_path(std::string_view from, std::string_view to);
std::optional<std::string> metal_price_path(std::string_view symbol, std::string_view currency);
std::optional<std::string> market_api_path(std::string_view path);
std::optional<std::string> scpi_api_path(std::string_view path);
std::optional<std::string> scpi_image_path(std::string_view id);
std::optional<std::string> cryptocurrencies_api_path(std::string_view path);
std::optional<std::string> crypto_image_path(std::string_view id);
std::optional<std::string> precious_metals_api_path(std::string_view path);
std::optional<std::string> precious_metal_image_path(std::string_view path);

// The URL form of an accepted path ("/seg/seg?query"): segments and query
// percent-encoded as described above; nothing when a segment is a dot segment.
std::optional<std::string> encode_request_path(std::string_view path);

}  // namespace nestkeep::ostrel
