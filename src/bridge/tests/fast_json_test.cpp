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

// The writer skips plain text a word at a time: a character that needs
// escaping is found wherever it falls in the word, and the text written is
// the nlohmann writer's.
TEST(FastJson, EscapesAreFoundAtEveryOffsetOfLongText) {
  const std::string specials[] = {"\"", "\\", std::string(1, '\0'), "\x1f", "\n", "\x7f", " ", "\xC3\xA9"};
  for (const std::string& special : specials) {
    for (std::size_t at = 0; at <= 17; ++at) {
      std::string text(24, 'k');
      text.insert(at, special);
      EXPECT_EQ(dump_json_compact(Json(text)), Json(text).dump()) << at;
    }
  }
}

// A large argument text is read in place when it has room for the padding,
// and copied otherwise; both give the nlohmann reader's value.
TEST(FastJson, LargeTextsReadTheSameWithAndWithoutSpareCapacity) {
  const std::string content(300 * 1024, 'Q');
  const std::string text = R"({"path":"/tmp/\u00e9.nestkeep","contentBase64":")" + content + R"(","n":[1,-2,2.5]})";
  std::string padded;
  padded.reserve(text.size() + kJsonPayloadPadding);
  padded.assign(text);
  const Json expected = Json::parse(text);
  EXPECT_EQ(parse_json_payload(padded), expected);
  EXPECT_EQ(parse_json_payload(text), expected);
  EXPECT_EQ(parse_json_payload(std::string_view(text)), expected);
  EXPECT_TRUE(parse_json_payload(padded.substr(0, padded.size() - 1)).is_discarded());
}

}  // namespace
}  // namespace nestkeep::bridge
