/*
 * Takes large strings and byte values out of a JSON tree and puts such strings back, with a list
 * of paths as the link between the two. Lifting walks the tree depth first, moves each large value
 * into a side list and leaves null behind; placing follows each path and fills the null it finds.
 * Both move the data, so the tree and the side lists must be treated as changed afterwards.
 */
#include "shell/lifted_strings.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "bridge/command_args.h"
#include "bridge/fast_json.h"
#include "files/base64.h"
#include "text/utf8.h"

namespace nestkeep::shell {
namespace {

// The place a path leads to in `value`, or nullptr when a step does not exist.
Json* follow(Json& value, const Json& path) {
  if (!path.is_array()) return nullptr;
  Json* at = &value;
  for (const Json& step : path) {
    // The kind of step must match the container: a name on an array, an index on an object or a
    // negative index ends the walk. An empty path leads to the top value itself.
    if (step.is_string() && at->is_object()) {
      auto it = at->find(step.get_ref<const std::string&>());
      if (it == at->end()) return nullptr;
      at = &*it;
    } else if (step.is_number_unsigned() && at->is_array()) {
      const auto index = step.get<std::uint64_t>();
      if (index >= at->size()) return nullptr;
      at = &(*at)[static_cast<std::size_t>(index)];
    } else {
      return nullptr;
    }
  }
  return at;
}

// The paths of the strings and of the bytes lifted so far.
struct Lifting {
  Json string_paths = Json::array();
  Json bytes_paths = Json::array();
  LiftedStrings lifted;
};

// Rounds up to whole groups of three bytes, four characters each: 49150 bytes give 65536
// characters and are lifted, 49149 give 65532 and stay.
constexpr std::size_t base64_size(std::size_t bytes) { return (bytes + 2) / 3 * 4; }

void lift_into(Json& value, Json& path, Lifting& out) {
  if (value.is_string()) {
    const auto& s = value.get_ref<const std::string&>();
    if (s.size() < kLiftedStringMinimum || !text::is_valid_utf8(s)) return;
    out.string_paths.push_back(path);
    out.lifted.strings.push_back(std::move(value.get_ref<std::string&>()));
    value = nullptr;
    return;
  }
  if (value.is_binary()) {
    auto& bytes = value.get_binary();
    if (base64_size(bytes.size()) < kLiftedStringMinimum) return;
    out.bytes_paths.push_back(path);
    out.lifted.bytes.push_back(std::move(static_cast<std::vector<std::uint8_t>&>(bytes)));
    value = nullptr;
    return;
  }
  // The path holds one step per level, so its length is the current depth and bounds the
  // recursion.
  if (!value.is_structured() || path.size() >= bridge::kMaxArgumentNesting) return;
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      // The page finds a member by the name it reads, which is only this
      // name when it is well-formed.
      if (!text::is_valid_utf8(it.key())) continue;
      path.push_back(it.key());
      lift_into(it.value(), path, out);
      path.erase(path.size() - 1);
    }
  } else {
    for (std::size_t i = 0; i < value.size(); ++i) {
      path.push_back(i);
      lift_into(value[i], path, out);
      path.erase(path.size() - 1);
    }
  }
}

}  // namespace

bool place_lifted_strings(Json& value, LiftedStrings& lifted, std::string_view bytes_member) {
  const Json paths = Json::parse(lifted.paths_json, nullptr, /*allow_exceptions=*/false);
  if (!paths.is_array() || paths.size() != lifted.strings.size()) return false;
  if (!lifted.decoded.empty() && lifted.decoded.size() != lifted.strings.size()) return false;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    Json* place = follow(value, paths[i]);
    // Requiring null also catches a path listed twice: the first string fills the place, so the
    // second finds it taken and the call fails.
    if (place == nullptr || !place->is_null()) return false;
    std::optional<std::vector<std::uint8_t>>* bytes = lifted.decoded.empty() ? nullptr : &lifted.decoded[i];
    if (bytes == nullptr || !*bytes) {
      *place = std::move(lifted.strings[i]);
    } else if (!bytes_member.empty() && paths[i].size() == 1 && paths[i][0].is_string() &&
               paths[i][0].get_ref<const std::string&>() == bytes_member) {
      *place = Json::binary(std::move(**bytes));
    } else {
      std::string text;
      append_base64(text, **bytes);
      *place = std::move(text);
    }
  }
  return true;
}

LiftedStrings lift_large_strings(Json& value) {
  Json path = Json::array();
  Lifting out;
  lift_into(value, path, out);
  if (out.lifted.empty()) return std::move(out.lifted);
  // The walk meets strings and bytes interleaved, so their paths are kept apart until now. With
  // bytes at "a" and a string at "b", the list becomes [["b"],["a"]].
  for (Json& p : out.bytes_paths) out.string_paths.push_back(std::move(p));
  out.lifted.paths_json = out.string_paths.dump();
  return std::move(out.lifted);
}

void write_bytes_as_base64(Json& value) {
  // Replacing a scalar in place moves none of its siblings, so the pointers for_each_scalar still
  // holds stay valid.
  for_each_scalar(value, [](Json& v) {
    if (!v.is_binary()) return;
    std::string text;
    files::base64_append(text, v.get_binary());
    v = std::move(text);
  });
}

void append_base64(std::string& out, std::span<const std::uint8_t> bytes) { files::base64_append(out, bytes); }

}  // namespace nestkeep::shell
