/*
 * Counts the brackets open outside strings and stops at the first one beyond the limit.
 */
#include "text/bounded_json.h"

namespace nestkeep::text {

bool json_nests_deeper_than(std::string_view text, int max_nesting) {
  int depth = 0;
  bool in_string = false;
  bool escaped = false;
  for (const char c : text) {
    if (in_string) {
      // An escape covers one character, so after two backslashes a quote closes the string.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') in_string = false;
      continue;
    }
    if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > max_nesting) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // Surplus closers are ignored; a negative depth would hide later nesting.
      --depth;
    }
  }
  return false;
}

}  // namespace nestkeep::text
