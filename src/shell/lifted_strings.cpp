#include "shell/lifted_strings.h"

#include <cstdint>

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

void lift_into(Json& value, Json& path, Json& paths, std::vector<std::string>& strings) {
  if (value.is_string()) {
    const auto& s = value.get_ref<const std::string&>();
    if (s.size() < kLiftedStringMinimum || !text::is_valid_utf8(s)) return;
    paths.push_back(path);
    strings.push_back(std::move(value.get_ref<std::string&>()));
    value = nullptr;
    return;
  }
  if (!value.is_structured() || path.size() >= bridge::kMaxArgumentNesting) return;
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      // The page finds a member by the name it reads, which is only this
      // name when it is well-formed.
      if (!text::is_valid_utf8(it.key())) continue;
      path.push_back(it.key());
      lift_into(it.value(), path, paths, strings);
      path.erase(path.size() - 1);
    }
  } else {
    for (std::size_t i = 0; i < value.size(); ++i) {
      path.push_back(i);
      lift_into(value[i], path, paths, strings);
      path.erase(path.size() - 1);
    }
  }
}

}  // namespace

bool place_lifted_strings(Json& value, LiftedStrings& lifted) {
  const Json paths = Json::parse(lifted.paths_json, nullptr, /*allow_exceptions=*/false);
  if (!paths.is_array() || paths.size() != lifted.strings.size()) return false;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    Json* place = follow(value, paths[i]);
    if (place == nullptr || !place->is_null()) return false;
    *place = std::move(lifted.strings[i]);
  }
  return true;
}

LiftedStrings lift_large_strings(Json& value) {
  Json path = Json::array();
  Json paths = Json::array();
  LiftedStrings lifted;
  lift_into(value, path, paths, lifted.strings);
  if (!lifted.strings.empty()) lifted.paths_json = paths.dump();
  return lifted;
}

void append_base64(std::string& out, std::span<const std::uint8_t> bytes) { files::base64_append(out, bytes); }

}  // namespace nestkeep::shell
