/*
 * Parses JSON text and takes typed values out of it without converting between types. The path is
 * parse_json_text, then record_fields, then a typed reader for each field, which turns a missing
 * key's null pointer into nothing. The field pointers lead into the parsed document, so it must
 * outlive them.
 */
#include "local_ai/strict_json.h"

#include <set>
#include "text/bounded_json.h"

namespace nestkeep::local_ai {

std::optional<Json> parse_json_text(std::string_view text, bool refuse_repeated_keys) {
  bool repeated = false;
  // One set of keys per open object, innermost last. {"a":{"a":1}} passes because the two keys sit
  // in different sets; {"a":1,"a":2} does not.
  std::vector<std::set<std::string>> seen;
  Json::parser_callback_t callback = [&](int, Json::parse_event_t event, Json& parsed) {
    if (!refuse_repeated_keys) return true;
    switch (event) {
      case Json::parse_event_t::object_start: seen.emplace_back(); break;
      case Json::parse_event_t::object_end: if (!seen.empty()) seen.pop_back(); break;
      case Json::parse_event_t::key:
        if (!seen.empty() && !seen.back().insert(parsed.get<std::string>()).second) repeated = true;
        break;
      default: break;
    }
    // Returning false would make the parser drop the value and carry on, so a repeat is noted in
    // the flag and refused after parsing.
    return true;
  };
  Json doc = text::parse_bounded_json<Json>(text, callback);
  if (doc.is_discarded() || repeated) return std::nullopt;
  return doc;
}

std::optional<std::vector<const Json*>> record_fields(const Json& value, std::initializer_list<const char*> keys,
                                                      bool ignore_other_keys) {
  std::vector<const Json*> out;
  out.reserve(keys.size());
  if (value.is_array()) {
    if (value.size() != keys.size()) return std::nullopt;
    for (const auto& item : value) out.push_back(&item);
    return out;
  }
  if (!value.is_object()) return std::nullopt;
  for (const char* key : keys) {
    auto it = value.find(key);
    out.push_back(it == value.end() ? nullptr : &*it);
  }
  if (!ignore_other_keys) {
    for (const auto& [key, item] : value.items()) {
      bool known = false;
      for (const char* k : keys) known = known || key == k;
      if (!known) return std::nullopt;
    }
  }
  return out;
}

std::optional<std::string> json_text(const Json* v) {
  if (!v || !v->is_string()) return std::nullopt;
  return v->get<std::string>();
}

// 3.0 and 3e0 are stored as floating point, so they fail both integer tests and give nothing.
std::optional<std::uint64_t> json_u64(const Json* v) {
  if (!v || !v->is_number_unsigned()) {
    // Zero and other small non-negative integers may be stored signed.
    if (v && v->is_number_integer() && v->get<std::int64_t>() >= 0) return v->get<std::int64_t>();
    return std::nullopt;
  }
  return v->get<std::uint64_t>();
}

std::optional<std::uint32_t> json_u32(const Json* v) {
  auto n = json_u64(v);
  // Refused before the cast, which would turn 4294967296 into 0.
  if (!n || *n > 0xFFFFFFFFull) return std::nullopt;
  return static_cast<std::uint32_t>(*n);
}

std::optional<bool> json_bool(const Json* v) {
  if (!v || !v->is_boolean()) return std::nullopt;
  return v->get<bool>();
}

}  // namespace nestkeep::local_ai
