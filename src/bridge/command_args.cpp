/*
 * Turns the JSON arguments of a command call into typed C++ values and words the rejection when
 * one does not fit. The command_arg functions hand a key and a decoder to required or optional,
 * which look the member up with find_arg_member, settle what absence means and then run the
 * decoder. Lookup and decoders return only a bare detail on failure; required and optional wrap it
 * once with invalid_args_text, so a decoder must not add the key or command itself. Nothing is
 * kept between calls and the payload is only read.
 */
#include "bridge/command_args.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace nestkeep::bridge {
namespace {

// Only the detail. Once wrapped, a full message reads: invalid args `path` for command `open`:
// command open missing required key path.
std::string missing_key(std::string_view command, std::string_view key) {
  return "command " + std::string(command) + " missing required key " + std::string(key);
}

// Writes whole numbers with one decimal, so 3.0 reads "3.0" and cannot be mistaken for an integer
// in the message. Other values, such as 2.5 or those from 1e16 up, take the JSON writer's form.
std::string format_float(double d) {
  if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e16) {
    std::ostringstream os;
    os.precision(1);
    os << std::fixed << d;
    return os.str();
  }
  return Json(d).dump();
}

// An absent key is an error here, but a JSON null is a present value and goes to the decoder: the
// string, boolean and number decoders reject it as a wrong type, while command_arg_json accepts
// it.
template <class T, class Decode>
ArgResult<T> required(const CommandArgs& a, std::string_view key, Decode decode) {
  auto member = find_arg_member(a, key);
  if (!member) return std::unexpected(invalid_args_text(key, a.command, member.error()));
  if (*member == nullptr) return std::unexpected(invalid_args_text(key, a.command, missing_key(a.command, key)));
  // The first star opens the expected, the second follows the pointer, which the check above has
  // shown not to be null.
  auto v = decode(**member);
  if (!v) return std::unexpected(invalid_args_text(key, a.command, v.error()));
  return std::move(*v);
}

// An absent key and a JSON null both give an empty optional. A present value of the wrong type is
// still an error, so a caller's mistake is not taken for an omitted argument.
template <class T, class Decode>
ArgResult<std::optional<T>> optional(const CommandArgs& a, std::string_view key, Decode decode) {
  auto member = find_arg_member(a, key);
  if (!member) return std::unexpected(invalid_args_text(key, a.command, member.error()));
  if (*member == nullptr || (*member)->is_null()) return std::optional<T>{};
  auto v = decode(**member);
  if (!v) return std::unexpected(invalid_args_text(key, a.command, v.error()));
  return std::optional<T>(std::move(*v));
}

// Accepts JSON integers from 0 to max. A floating-point number is a wrong type even when whole, so
// 3.0 is rejected where 3 passes.
template <class T>
std::expected<T, std::string> decode_unsigned(const Json& v, std::string_view expected, std::uint64_t max) {
  // Tested first because is_number_integer holds for unsigned numbers too. Read as int64, a value
  // above 9223372036854775807 would turn negative and be refused.
  if (v.is_number_unsigned()) {
    std::uint64_t n = v.get<std::uint64_t>();
    if (n > max) return std::unexpected(invalid_value(v, expected));
    return static_cast<T>(n);
  }
  if (v.is_number_integer()) {
    std::int64_t n = v.get<std::int64_t>();
    // The sign is checked before the cast: -1 cast to uint64 is 18446744073709551615, which would
    // pass the range check for u64.
    if (n < 0 || static_cast<std::uint64_t>(n) > max) return std::unexpected(invalid_value(v, expected));
    return static_cast<T>(n);
  }
  return std::unexpected(invalid_type(v, expected));
}

}  // namespace

std::string invalid_args_text(std::string_view key, std::string_view command, std::string_view detail) {
  return "invalid args `" + std::string(key) + "` for command `" + std::string(command) + "`: " + std::string(detail);
}

// Quotes scalars but names arrays and objects by kind only, so a large container does not end up
// in an error message.
std::string describe_json_value(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return std::string("boolean `") + (v.get<bool>() ? "true" : "false") + "`";
    case Json::value_t::number_unsigned: return "integer `" + std::to_string(v.get<std::uint64_t>()) + "`";
    case Json::value_t::number_integer: return "integer `" + std::to_string(v.get<std::int64_t>()) + "`";
    case Json::value_t::number_float: return "floating point `" + format_float(v.get<double>()) + "`";
    // Going through the JSON writer escapes quotes and control characters, so the value stays on
    // one line with clear ends.
    case Json::value_t::string: return "string " + Json(v.get<std::string>()).dump();
    case Json::value_t::array: return "sequence";
    case Json::value_t::object: return "map";
    default: return "unknown value";
  }
}

// Names the kind without the value, for messages that must not reveal what was passed;
// command_arg_secret relies on this.
std::string describe_json_type(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "boolean";
    case Json::value_t::number_unsigned:
    case Json::value_t::number_integer: return "integer";
    case Json::value_t::number_float: return "floating point";
    case Json::value_t::string: return "string";
    case Json::value_t::array: return "sequence";
    case Json::value_t::object: return "map";
    default: return "unknown value";
  }
}

// Counts containers on the deepest path: 5 gives 0, [] gives 1 and {"a":[1]} gives 2. An explicit
// stack replaces recursion, so deeply nested input cannot exhaust the call stack.
std::size_t json_nesting_depth(const Json& value) {
  std::size_t deepest = 0;
  std::vector<std::pair<const Json*, std::size_t>> pending{{&value, 0}};
  while (!pending.empty()) {
    auto [v, depth] = pending.back();
    pending.pop_back();
    // Matters for the root only, since the loop below pushes nothing but containers. That filter
    // also keeps a long array of plain numbers from filling the stack.
    if (!v->is_structured()) continue;
    deepest = std::max(deepest, depth + 1);
    for (const Json& child : *v) {
      if (child.is_structured()) pending.emplace_back(&child, depth + 1);
    }
  }
  return deepest;
}

std::string too_deep_text(std::string_view command) {
  return "command " + std::string(command) + " arguments are nested deeper than " +
         std::to_string(kMaxArgumentNesting) + " levels";
}

// For a value of the wrong kind: "x" for a u32 gives: invalid type: string "x", expected u32.
std::string invalid_type(const Json& value, std::string_view expected) {
  return "invalid type: " + describe_json_value(value) + ", expected " + std::string(expected);
}

// For the right kind outside its range: -1 for a u32 gives: invalid value: integer `-1`, expected
// u32.
std::string invalid_value(const Json& value, std::string_view expected) {
  return "invalid value: " + describe_json_value(value) + ", expected " + std::string(expected);
}

// Has three outcomes: an error when the call carried no JSON payload, a null pointer when the key
// is absent, otherwise a pointer into the payload. That pointer is valid only while the payload
// lives unchanged, so callers must check it and copy what they keep.
std::expected<const Json*, std::string> find_arg_member(const CommandArgs& a, std::string_view key) {
  if (a.payload == nullptr) {
    return std::unexpected("command " + std::string(a.command) + " expected a value for key " + std::string(key) +
                           " but the IPC call used a bytes payload");
  }
  // A payload that is not an object counts as one without members: required then reports a missing
  // key and optional gives no value.
  if (!a.payload->is_object()) return static_cast<const Json*>(nullptr);
  auto it = a.payload->find(std::string(key));
  if (it == a.payload->end()) return static_cast<const Json*>(nullptr);
  return &*it;
}

std::expected<std::string, std::string> decode_string(const Json& v) {
  if (!v.is_string()) return std::unexpected(invalid_type(v, "a string"));
  return v.get<std::string>();
}
// Does not use decode_string, whose error quotes the value. A password sent as the number 1234 is
// reported as: invalid type: integer, expected a string.
ArgResult<std::string> command_arg_secret(const CommandArgs& a, std::string_view key) {
  return required<std::string>(a, key, [](const Json& v) -> std::expected<std::string, std::string> {
    if (!v.is_string()) return std::unexpected("invalid type: " + describe_json_type(v) + ", expected a string");
    return v.get<std::string>();
  });
}

std::expected<bool, std::string> decode_bool(const Json& v) {
  if (!v.is_boolean()) return std::unexpected(invalid_type(v, "a boolean"));
  return v.get<bool>();
}
std::expected<std::uint32_t, std::string> decode_u32(const Json& v) {
  return decode_unsigned<std::uint32_t>(v, "u32", std::numeric_limits<std::uint32_t>::max());
}
std::expected<std::uint64_t, std::string> decode_u64(const Json& v) {
  return decode_unsigned<std::uint64_t>(v, "u64", std::numeric_limits<std::uint64_t>::max());
}
// Integers are accepted and converted. Above 2^53 they may be rounded: 9007199254740993 becomes
// 9007199254740992.
std::expected<double, std::string> decode_f64(const Json& v) {
  if (!v.is_number()) return std::unexpected(invalid_type(v, "f64"));
  return v.get<double>();
}

ArgResult<std::string> command_arg_string(const CommandArgs& a, std::string_view key) {
  return required<std::string>(a, key, decode_string);
}
ArgResult<bool> command_arg_bool(const CommandArgs& a, std::string_view key) {
  return required<bool>(a, key, decode_bool);
}
ArgResult<std::uint32_t> command_arg_u32(const CommandArgs& a, std::string_view key) {
  return required<std::uint32_t>(a, key, decode_u32);
}
ArgResult<std::uint64_t> command_arg_u64(const CommandArgs& a, std::string_view key) {
  return required<std::uint64_t>(a, key, decode_u64);
}
// One item that is not a string rejects the whole list, and the message quotes that item but not
// its position. An empty array gives an empty list.
ArgResult<std::vector<std::string>> command_arg_string_list(const CommandArgs& a, std::string_view key) {
  return required<std::vector<std::string>>(a, key, [](const Json& v) -> std::expected<std::vector<std::string>, std::string> {
    if (!v.is_array()) return std::unexpected(invalid_type(v, "a sequence"));
    std::vector<std::string> out;
    out.reserve(v.size());
    for (const Json& item : v) {
      auto s = decode_string(item);
      if (!s) return std::unexpected(s.error());
      out.push_back(std::move(*s));
    }
    return out;
  });
}
// Takes any JSON value, null included, and returns a copy that does not depend on the payload.
ArgResult<Json> command_arg_json(const CommandArgs& a, std::string_view key) {
  return required<Json>(a, key, [](const Json& v) -> std::expected<Json, std::string> { return v; });
}
ArgResult<std::optional<std::string>> command_arg_optional_string(const CommandArgs& a, std::string_view key) {
  return optional<std::string>(a, key, decode_string);
}
ArgResult<std::optional<bool>> command_arg_optional_bool(const CommandArgs& a, std::string_view key) {
  return optional<bool>(a, key, decode_bool);
}
ArgResult<std::optional<std::uint32_t>> command_arg_optional_u32(const CommandArgs& a, std::string_view key) {
  return optional<std::uint32_t>(a, key, decode_u32);
}
ArgResult<std::optional<double>> command_arg_optional_f64(const CommandArgs& a, std::string_view key) {
  return optional<double>(a, key, decode_f64);
}
// Unlike command_arg_json, this cannot hand a JSON null to the caller: optional has already turned
// it into no value.
ArgResult<std::optional<Json>> command_arg_optional_json(const CommandArgs& a, std::string_view key) {
  return optional<Json>(a, key, [](const Json& v) -> std::expected<Json, std::string> { return v; });
}

}  // namespace nestkeep::bridge
