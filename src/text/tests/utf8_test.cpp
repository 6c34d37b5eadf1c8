/*
 * Exercises UTF-8 validation, repair and single-sequence decoding. One table drives validation and
 * repair together, so each row states both whether the input is valid and what its repaired form
 * is; the other tests cover decoded values, lengths and a list of malformed inputs.
 */
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace nestkeep::text {
namespace {

struct Case {
  const char* name;
  std::string input;
  bool valid;
  std::string repaired;
};

// Has to stay above kCases: objects at namespace scope in one source file are initialised in
// order, and the table builds its expected strings from this one.
const std::string R(kReplacementCharacter);

// The examples of the Unicode standard (section 3.9, "U+FFFD substitution of
// maximal subparts") and the boundaries of table 3-7.
const Case kCases[] = {
    {"ascii", "plain", true, "plain"},
    {"two-byte", "\xC3\xA9", true, "\xC3\xA9"},
    {"three-byte", "\xE2\x82\xAC", true, "\xE2\x82\xAC"},
    {"four-byte", "\xF0\x9F\x98\x80", true, "\xF0\x9F\x98\x80"},
    {"last scalar", "\xF4\x8F\xBF\xBF", true, "\xF4\x8F\xBF\xBF"},
    {"lone continuation", "a\x80z", false, "a" + R + "z"},
    {"overlong two-byte lead", "\xC0\xAF", false, R + R},
    {"overlong three-byte", "\xE0\x80\xAF", false, R + R + R},
    {"surrogate", "\xED\xA0\x80", false, R + R + R},
    {"above U+10FFFF", "\xF4\x90\x80\x80", false, R + R + R + R},
    {"bytes F5 to FF", "\xF5\x80\x80", false, R + R + R},
    {"truncated three-byte is one subpart", "\xE2\x82z", false, R + "z"},
    {"truncated four-byte at the end", "\xF0\x9F\x98", false, R},
    {"standard's example", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64", false,
     "a" + R + R + R + "b" + R + "c" + R + R + "d"},
};

TEST(Utf8, ValidityAndRepairFollowMaximalSubparts) {
  for (const Case& c : kCases) {
    EXPECT_EQ(is_valid_utf8(c.input), c.valid) << c.name;
    // Valid rows must come back unchanged. In the standard's example F1 80 80, E1 80 and C2 are
    // three cut-off sequences, so three replacements stand before the "b".
    EXPECT_EQ(to_valid_utf8(c.input), c.repaired) << c.name;
    EXPECT_TRUE(is_valid_utf8(to_valid_utf8(c.input))) << c.name;
  }
}

TEST(Utf8, SequenceGivesTheScalarValue) {
  // The trailing text shows that the length covers the first sequence only. E2 gives the bits 2,
  // 82 adds 02 and AC adds 2C, which makes 20AC.
  const Utf8Sequence euro = next_utf8_sequence("\xE2\x82\xAC rest");
  EXPECT_TRUE(euro.valid);
  EXPECT_EQ(euro.length, 3u);
  EXPECT_EQ(euro.code, U'\u20AC');
  EXPECT_EQ(next_utf8_sequence("").length, 0u);
  // Both bytes of the cut-off sequence belong to one invalid unit.
  EXPECT_EQ(next_utf8_sequence("\xF0\x9F").length, 2u);
}

TEST(Utf8, AcceptsWellFormedTextOnly) {
  // The first eight bytes already include C3 A9, so this text leaves the word-wise ASCII path at
  // once.
  EXPECT_TRUE(is_valid_utf8("plain \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF"));
  for (const char* bad : {"\x80", "\xC0\xAF", "\xC1\xBF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF0\x80\x80\xAF",
                          "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xC3", "\xE2\x82", "\xFF"}) {
    // PrintToString escapes the malformed bytes to keep the failure message readable.
    EXPECT_FALSE(is_valid_utf8(bad)) << ::testing::PrintToString(std::string(bad));
  }
}

}  // namespace
}  // namespace nestkeep::text
