#pragma once
// JSON reading and writing tuned for command payloads, which can hold a whole
// document as tens of MiB of Base64 text. The results are the same values the
// nlohmann reader and writer give; only the speed differs.
#include <string>
#include <string_view>

#include "bridge/json.h"

namespace nestkeep::bridge {

// Parses one JSON text; a discarded value when it is not valid JSON. Integers
// stay integers and "5.0" stays a float, as with the nlohmann reader.
Json parse_json_payload(std::string_view text);

// Compact JSON text; invalid UTF-8 in strings is replaced with U+FFFD.
std::string dump_json_compact(const Json& value);

}  // namespace nestkeep::bridge
