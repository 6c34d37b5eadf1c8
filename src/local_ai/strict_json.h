#pragma once
// Strict reading of the pack records (catalog answer, manifest, registry,
// runtime profile): keys matched exactly, an object or an array of the values
// in table order, integers without fraction or exponent.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/json.h"

namespace nestkeep::local_ai {

// The JSON document, or nothing when the text is not one document with only
// white space after it. With `refuse_repeated_keys`, a key given twice in one
// object is refused too; otherwise the later value counts.
std::optional<Json> parse_json_text(std::string_view text, bool refuse_repeated_keys);

// The values of a record in the order of `keys` (nullptr for a missing key),
// or nothing when `value` is neither an object nor an array of exactly
// keys.size() values, or (unless `ignore_other_keys`) holds another key.
std::optional<std::vector<const Json*>> record_fields(const Json& value, std::initializer_list<const char*> keys,
                                                      bool ignore_other_keys);

// Typed values: nothing for a missing value or a value of another type.
std::optional<std::string> json_text(const Json* v);
std::optional<std::uint64_t> json_u64(const Json* v);
std::optional<std::uint32_t> json_u32(const Json* v);
std::optional<bool> json_bool(const Json* v);
// Absent or null.
inline bool json_missing(const Json* v) { return v == nullptr || v->is_null(); }

}  // namespace nestkeep::local_ai
