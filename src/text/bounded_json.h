#pragma once
// Reading JSON that comes from outside the process (MCP requests, update
// manifests, pack catalogs and manifests, the inference server's answers,
// the settings file). Arrays and objects may nest kMaxJsonNesting levels;
// a deeper text is refused before any of it is built, so that no recursive
// walk (copy, comparison, serialisation) ever meets a deeper value.
//
// The reader is a template over the nlohmann JSON type in use (sorted,
// ordered, with its own number types); this folder itself includes no JSON
// library.
#include <string_view>
#include <utility>

namespace nestkeep::text {

// 127 levels pass; a 128th fails.
inline constexpr int kMaxJsonNesting = 127;

// Whether arrays and objects in `text` nest deeper than `max_nesting`. A
// single pass without recursion that follows strings and their escapes, so
// it is exact for well-formed JSON and for the well-formed start of a broken
// text (which the parser then refuses anyway).
[[nodiscard]] bool json_nests_deeper_than(std::string_view text, int max_nesting = kMaxJsonNesting);

// The value of `text` (one JSON value, white space around it, no comments),
// or a discarded value when it is not JSON or nests deeper than
// `max_nesting`. `callback` is the nlohmann parser callback, or nullptr.
template <class J>
[[nodiscard]] J parse_bounded_json(std::string_view text, typename J::parser_callback_t callback = nullptr,
                                   int max_nesting = kMaxJsonNesting) {
  if (json_nests_deeper_than(text, max_nesting)) return J(J::value_t::discarded);
  return J::parse(text.begin(), text.end(), std::move(callback), /*allow_exceptions=*/false, /*ignore_comments=*/false);
}

}  // namespace nestkeep::text
