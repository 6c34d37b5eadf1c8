/*
 * Checks the Base64 encoder and decoder against known pairs, malformed texts, a large buffer and a
 * slow reference encoder. The decoder is strict: it takes nothing but complete, correctly padded
 * text and otherwise returns an error whose exact wording is compared. reference_encode gives the
 * expected text for random input, which is then encoded, appended to a string and decoded back.
 */
#include "files/base64.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace nestkeep::files {
namespace {

// Converts each char to its unsigned value, so "\xfb" becomes 251 even where char is signed.
std::vector<std::uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }

struct RoundTrip {
  std::string plain;
  std::string encoded;
};

class Base64RoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(Base64RoundTrip, EncodesWithPaddingAndDecodesBack) {
  const auto& c = GetParam();
  EXPECT_EQ(base64_encode(bytes(c.plain)), c.encoded);
  const auto decoded = base64_decode(c.encoded);
  ASSERT_TRUE(decoded) << decoded.error();
  EXPECT_EQ(*decoded, bytes(c.plain));
}

// RFC 4648 test vectors, and bytes that use "+" and "/".
INSTANTIATE_TEST_SUITE_P(Vectors, Base64RoundTrip,
                         ::testing::Values(RoundTrip{"", ""}, RoundTrip{"f", "Zg=="}, RoundTrip{"fo", "Zm8="},
                                           RoundTrip{"foo", "Zm9v"}, RoundTrip{"foob", "Zm9vYg=="},
                                           RoundTrip{"fooba", "Zm9vYmE="}, RoundTrip{"foobar", "Zm9vYmFy"},
                                           RoundTrip{"\xfb\xff\xbf", "+/+/"},
                                           RoundTrip{std::string("\0\0\0\0", 4), "AAAAAA=="}));

struct BadInput {
  std::string text;
  std::string error;
};

class Base64Rejects : public ::testing::TestWithParam<BadInput> {};

TEST_P(Base64Rejects, WithTheDecodersText) {
  const auto& c = GetParam();
  const auto decoded = base64_decode(c.text);
  ASSERT_FALSE(decoded) << "accepted " << c.text;
  EXPECT_EQ(decoded.error(), c.error);
}

// Errors give the symbol's decimal character code and its offset from zero. A single leftover
// symbol carries 6 bits, too few for a byte, hence the impossible lengths 1 and 5. In "Zh==" the h
// has the value 33, binary 100001, and its low four bits belong to no byte, so they must be zero.
// In "Zm9=" the same holds for the low two bits of 61.
INSTANTIATE_TEST_SUITE_P(
    Cases, Base64Rejects,
    ::testing::Values(
        // Outside the alphabet, anywhere.
        BadInput{"Zm9v!mFy", "Invalid symbol 33, offset 4."},
        BadInput{"Zm9-", "Invalid symbol 45, offset 3."},
        BadInput{"Zm9_Zm9v", "Invalid symbol 95, offset 3."},
        // Line breaks: trailing, and in the middle.
        BadInput{"Zm9v\n", "Invalid symbol 10, offset 4."},
        BadInput{"Zm9v\nZm9v", "Invalid symbol 10, offset 4."},
        BadInput{"Zm9v\r\n", "Invalid symbol 13, offset 4."},
        // Impossible lengths.
        BadInput{"Z", "Invalid input length: 1"},
        BadInput{"Zm9vY", "Invalid input length: 5"},
        // Padding missing, misplaced or too long.
        BadInput{"Zm8", "Invalid padding"},
        BadInput{"Zg", "Invalid padding"},
        BadInput{"Zg=", "Invalid padding"},
        BadInput{"Zm9vYg=", "Invalid padding"},
        BadInput{"Zg===", "Invalid symbol 61, offset 2."},
        BadInput{"Z===", "Invalid symbol 61, offset 1."},
        BadInput{"====", "Invalid symbol 61, offset 0."},
        BadInput{"Zg==Zm9v", "Invalid symbol 61, offset 2."},
        BadInput{"Zm=v", "Invalid symbol 61, offset 2."},
        // Stray bits in the last symbol.
        BadInput{"Zh==", "Invalid last symbol 104, offset 1."},
        BadInput{"Zm9=", "Invalid last symbol 57, offset 2."},
        BadInput{"Zm9vZm9=", "Invalid last symbol 57, offset 6."}));

TEST(Base64, DecodesIntoAWipingBufferType) {
  // The template argument chooses the container for the decoded bytes; without it the result
  // compares as a byte vector.
  const auto decoded = base64_decode<std::string>("Zm9vYmFy");
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, "foobar");
}

TEST(Base64, LargeRoundTripKeepsEveryByte) {
  std::vector<std::uint8_t> data(1 << 20);
  // i * 131 alone repeats every 256 bytes. The added i >> 9 shifts the pattern every 512, so a
  // block copied to the wrong place is more likely to show.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 131 + (i >> 9));
  // 1048576 leaves remainder 1 when divided by 3, and the two shorter cuts leave 0 and 2, so the
  // endings with two, no and one padding sign are all tried.
  for (const std::size_t cut : {data.size(), data.size() - 1, data.size() - 2}) {
    std::vector<std::uint8_t> part(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(cut));
    const auto decoded = base64_decode(base64_encode(part));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, part);
  }
}

// One symbol at a time, straight from the definition: the reference the fast
// encoder must match for every length of the last group.
std::string reference_encode(const std::vector<std::uint8_t>& data) {
  static constexpr char kSymbols[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < data.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, data.size() - i);
    std::uint32_t group = 0;
    // Missing bytes of the last group count as zero, which makes the unused low bits of its last
    // symbol zero.
    for (std::size_t k = 0; k < 3; ++k) group = (group << 8) | (k < n ? data[i + k] : 0u);
    // n bytes need n + 1 symbols and the rest is padding. For "f", 0x66, the group is 0x660000:
    // the shifts by 18 and 12 give 25 and 32, so "Zg", and "==" follows.
    for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kSymbols[(group >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

TEST(Base64, EncodesLikeTheReferenceForEveryShortLength) {
  // A fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(20261218);
  for (std::size_t length = 0; length <= 70; ++length) {
    for (int round = 0; round < 20; ++round) {
      std::vector<std::uint8_t> data(length);
      for (auto& b : data) b = static_cast<std::uint8_t>(random());
      const std::string expected = reference_encode(data);
      EXPECT_EQ(base64_encode(data), expected) << "length " << length;
      std::string appended = "head";
      // The existing text shows that base64_append adds to the string and does not overwrite it.
      base64_append(appended, data);
      EXPECT_EQ(appended, "head" + expected) << "length " << length;
      const auto decoded = base64_decode(expected);
      ASSERT_TRUE(decoded) << decoded.error();
      EXPECT_EQ(*decoded, data) << "length " << length;
    }
  }
}

}  // namespace
}  // namespace nestkeep::files
