#pragma once
// JSON reading and writing tuned for command payloads, which can hold a whole
// document as tens of MiB of Base64 text. The results are the same values the
// nlohmann reader and writer give; only the speed differs.
#include <cstddef>
#include <string>
#include <string_view>

#include "bridge/json.h"

namespace nestkeep::bridge {

// Spare capacity after a text that lets the reader parse it where it lies;
// with less, a large text is first copied into a padded buffer.
inline constexpr std::size_t kJsonPayloadPadding = 64;

// Parses one JSON text; a discarded value when it is not valid JSON. Integers
// stay integers and "5.0" stays a float, as with the nlohmann reader.
Json parse_json_payload(std::string_view text);
// The same; a text with kJsonPayloadPadding bytes of spare capacity is read
// without a copy.
Json parse_json_payload(const std::string& text);

// Compact JSON text; invalid UTF-8 in strings is replaced with U+FFFD.
std::string dump_json_compact(const Json& value);

}  // namespace nestkeep::bridge
