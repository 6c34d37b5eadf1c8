#pragma once
// Decoding of command arguments by key, with the bridge's exact error texts.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/json.h"

namespace nestkeep::bridge {

// The arguments of one call: the parsed JSON payload, or raw bytes.
struct CommandArgs {
  std::string_view command;
  const Json* payload = nullptr;  // nullptr when the call used a bytes payload
};

template <class T>
using ArgResult = std::expected<T, std::string>;

// "invalid args `{key}` for command `{cmd}`: {detail}"
std::string invalid_args_text(std::string_view key, std::string_view command, std::string_view detail);
// Serde-style description of a JSON value for mismatch texts ("null", "string \"x\"", "integer `-1`", ...).
std::string describe_json_value(const Json& value);
// The value's kind alone ("null", "boolean", "integer", "floating point", "string", "sequence", "map").
std::string describe_json_type(const Json& value);

// The deepest nesting of arrays and objects in a value (a scalar is 0, `[]` is
// 1, `[[1]]` is 2), counted without recursion.
std::size_t json_nesting_depth(const Json& value);
// Arguments nested deeper than this are refused before any body runs.
inline constexpr std::size_t kMaxArgumentNesting = 256;
// "command {cmd} arguments are nested deeper than 256 levels"
std::string too_deep_text(std::string_view command);
std::string invalid_type(const Json& value, std::string_view expected);
std::string invalid_value(const Json& value, std::string_view expected);

ArgResult<std::string> command_arg_string(const CommandArgs& a, std::string_view key);
// A text that is a secret (a password): a mismatch names the value's type,
// never the value ("invalid type: integer, expected a string").
ArgResult<std::string> command_arg_secret(const CommandArgs& a, std::string_view key);
ArgResult<bool> command_arg_bool(const CommandArgs& a, std::string_view key);
ArgResult<std::uint32_t> command_arg_u32(const CommandArgs& a, std::string_view key);
ArgResult<std::uint64_t> command_arg_u64(const CommandArgs& a, std::string_view key);
ArgResult<std::vector<std::string>> command_arg_string_list(const CommandArgs& a, std::string_view key);
ArgResult<Json> command_arg_json(const CommandArgs& a, std::string_view key);
ArgResult<std::optional<std::string>> command_arg_optional_string(const CommandArgs& a, std::string_view key);
ArgResult<std::optional<bool>> command_arg_optional_bool(const CommandArgs& a, std::string_view key);
ArgResult<std::optional<std::uint32_t>> command_arg_optional_u32(const CommandArgs& a, std::string_view key);
ArgResult<std::optional<double>> command_arg_optional_f64(const CommandArgs& a, std::string_view key);
ArgResult<std::optional<Json>> command_arg_optional_json(const CommandArgs& a, std::string_view key);

// Value decoders shared with record decoders: the detail text on failure.
std::expected<std::string, std::string> decode_string(const Json& v);
std::expected<bool, std::string> decode_bool(const Json& v);
std::expected<std::uint32_t, std::string> decode_u32(const Json& v);
std::expected<std::uint64_t, std::string> decode_u64(const Json& v);
std::expected<double, std::string> decode_f64(const Json& v);

// Member lookup: the member, nullptr when absent, or the bytes-payload detail.
std::expected<const Json*, std::string> find_arg_member(const CommandArgs& a, std::string_view key);

// Records: T must provide `static std::expected<T, std::string> decode(const Json&)`
// returning the detail text on failure (accepting an object or an array of
// field values in field order).
template <class T>
ArgResult<T> command_arg_record(const CommandArgs& a, std::string_view key) {
  auto member = find_arg_member(a, key);
  if (!member) return std::unexpected(invalid_args_text(key, a.command, member.error()));
  if (*member == nullptr) {
    return std::unexpected(invalid_args_text(
        key, a.command, "command " + std::string(a.command) + " missing required key " + std::string(key)));
  }
  auto v = T::decode(**member);
  if (!v) return std::unexpected(invalid_args_text(key, a.command, v.error()));
  return std::move(*v);
}

template <class T>
ArgResult<std::optional<T>> command_arg_optional_record(const CommandArgs& a, std::string_view key) {
  auto member = find_arg_member(a, key);
  if (!member) return std::unexpected(invalid_args_text(key, a.command, member.error()));
  if (*member == nullptr || (*member)->is_null()) return std::optional<T>{};
  auto v = T::decode(**member);
  if (!v) return std::unexpected(invalid_args_text(key, a.command, v.error()));
  return std::optional<T>(std::move(*v));
}

template <class T>
ArgResult<std::vector<T>> command_arg_record_list(const CommandArgs& a, std::string_view key) {
  auto member = find_arg_member(a, key);
  if (!member) return std::unexpected(invalid_args_text(key, a.command, member.error()));
  if (*member == nullptr) {
    return std::unexpected(invalid_args_text(
        key, a.command, "command " + std::string(a.command) + " missing required key " + std::string(key)));
  }
  const Json& v = **member;
  if (!v.is_array()) return std::unexpected(invalid_args_text(key, a.command, invalid_type(v, "a sequence")));
  std::vector<T> out;
  out.reserve(v.size());
  for (const Json& item : v) {
    auto r = T::decode(item);
    if (!r) return std::unexpected(invalid_args_text(key, a.command, r.error()));
    out.push_back(std::move(*r));
  }
  return out;
}

}  // namespace nestkeep::bridge
