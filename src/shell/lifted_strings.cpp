#include "shell/lifted_strings.h"

#include <array>
#include <cstdint>
#include <cstring>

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

namespace {

// The two symbols of every 12-bit value, for writing two at a time.
constexpr std::array<std::array<char, 2>, 4096> make_symbol_pairs() {
  constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::array<std::array<char, 2>, 4096> pairs{};
  for (std::size_t i = 0; i < pairs.size(); ++i) pairs[i] = {kAlphabet[i >> 6], kAlphabet[i & 63]};
  return pairs;
}
constexpr auto kSymbolPairs = make_symbol_pairs();

}  // namespace

void append_base64(std::string& out, std::span<const std::uint8_t> bytes) {
  // Whole groups of three bytes here, two symbols at a time (several times
  // faster than one at a time); the last one or two bytes as files/ does.
  const std::size_t whole = bytes.size() / 3 * 3;
  const std::size_t at = out.size();
  out.resize_and_overwrite(at + whole / 3 * 4, [&](char* data, std::size_t size) {
    char* o = data + at;
    for (std::size_t i = 0; i < whole; i += 3) {
      const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
      std::memcpy(o, kSymbolPairs[n >> 12].data(), 2);
      std::memcpy(o + 2, kSymbolPairs[n & 0xfff].data(), 2);
      o += 4;
    }
    return size;
  });
  if (whole < bytes.size()) out += files::base64_encode(bytes.subspan(whole));
}

}  // namespace nestkeep::shell
