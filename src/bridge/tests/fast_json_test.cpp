#include "bridge/fast_json.h"

#include <gtest/gtest.h>

#include <string>

namespace nestkeep::bridge {
namespace {

// Strings that reach the page may carry bytes from files and peers: the text
// written is always well-formed UTF-8, with one U+FFFD per ill-formed subpart.
TEST(FastJson, StringsAreWrittenAsWellFormedUtf8) {
  const std::string R = "\xEF\xBF\xBD";
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"caf\xC3\xA9", "\"caf\xC3\xA9\""},
      {"\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},
      {"a\x80z", "\"a" + R + "z\""},
      {"\xF5\x80\x80", "\"" + R + R + R + "\""},  // no lead byte above F4
      {"\xE2\x82z", "\"" + R + "z\""},            // a truncated sequence is one subpart
      {"\xED\xA0\x80", "\"" + R + R + R + "\""},  // no surrogates
      {"q\"\\\n", "\"q\\\"\\\\\\n\""},
  };
  for (const auto& c : cases) EXPECT_EQ(dump_json_compact(Json(c.in)), c.out) << c.in;
}

}  // namespace
}  // namespace nestkeep::bridge
