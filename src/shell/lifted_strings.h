#pragma once
// Large strings of a call's arguments or of its result, carried beside their
// JSON text instead of inside it: the text holds null in each one's place and
// a list of paths says where each goes. A transport that carries strings as
// strings (the desktop window's script messages) then neither writes nor
// reads a document's tens of MiB of Base64 as JSON, on either side.
//
// A command's result may hold bytes where the page receives their Base64
// text (a JSON binary value, such as a document's content): the bytes cross
// to the transport as they are and are written as the canonical Base64 text
// only where the page's string is made (files::base64_append, or the script
// engine's own encoder in the desktop window). Every binary value a
// transport does not carry apart is written as that text in its place.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <string>
#include <vector>

#include "bridge/json.h"

namespace nestkeep::shell {

// Strings of at least this many bytes are carried apart.
inline constexpr std::size_t kLiftedStringMinimum = 64 * 1024;

struct LiftedStrings {
  // A JSON array of paths, one per string and then one per entry of `bytes`:
  // each an array of member names (strings) and element indexes (numbers)
  // from the top of the value.
  std::string paths_json;
  std::vector<std::string> strings;  // in the order of their paths
  // Of a result only: bytes whose canonical Base64 text the page receives,
  // in the order of their paths (after those of `strings`).
  std::vector<std::vector<std::uint8_t>> bytes;
  // Of arguments only: none, or one per string. A string whose text is
  // canonical Base64 may come as the bytes it stands for instead (the
  // string itself then empty), as the desktop window's transport reads it.
  std::vector<std::optional<std::vector<std::uint8_t>>> decoded;

  bool empty() const { return strings.empty() && bytes.empty(); }
};

// Moves each string where its path leads in `value`, where a null must
// stand. A string that came as bytes goes in as those bytes (a binary value)
// where its path is the top-level member `bytes_member`, and as its
// canonical Base64 text anywhere else. False when the paths are not such a
// list (not JSON, not one per string, a member or element that does not
// exist, a place that is not null) or `decoded` is not one per string;
// `value` may then hold some of the strings and `lifted` the others.
[[nodiscard]] bool place_lifted_strings(Json& value, LiftedStrings& lifted, std::string_view bytes_member = {});

// Moves each string of at least kLiftedStringMinimum bytes that is
// well-formed UTF-8 out of `value`, and each binary value whose Base64 text
// is at least that long, leaving null in its place; values nested deeper
// than the argument nesting limit stay where they are.
LiftedStrings lift_large_strings(Json& value);

// Calls `visit` on every value of `value` that is neither an object nor an
// array, however deep, without recursion: a value may be nested as deep as
// its parser allowed.
template <class Visit>
void for_each_scalar(Json& value, Visit visit) {
  std::vector<Json*> pending{&value};
  while (!pending.empty()) {
    Json* v = pending.back();
    pending.pop_back();
    if (v->is_structured()) {
      for (auto& item : *v) pending.push_back(&item);
    } else {
      visit(*v);
    }
  }
}

// Replaces every binary value of `value`, however deep, with its canonical
// Base64 text: what the page receives wherever bytes are not carried apart.
void write_bytes_as_base64(Json& value);

// Appends the canonical Base64 text of `bytes` (standard alphabet, padded):
// a transport that received a lifted string's Base64 as the bytes it
// stands for puts the very same text back together with it. The files'
// encoder writes it (files::base64_append).
void append_base64(std::string& out, std::span<const std::uint8_t> bytes);

}  // namespace nestkeep::shell
