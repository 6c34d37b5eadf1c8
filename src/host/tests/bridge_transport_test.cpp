#include "host/bridge_transport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shell/lifted_strings.h"

namespace nestkeep::host {
namespace {

// Each string as the page sends it (one piece, or several), put together
// again in a script context of its own.
std::optional<shell::LiftedStrings> joined_parts(const std::vector<std::vector<std::string>>& strings) {
  GRef<JSCContext> context(jsc_context_new());
  std::vector<GRef<JSCValue>> pieces;
  std::string counts = "[";
  for (const auto& parts : strings) {
    counts += (counts.size() > 1 ? "," : "") + std::to_string(parts.size());
    for (const std::string& p : parts) pieces.emplace_back(jsc_value_new_string(context.get(), p.c_str()));
  }
  counts += "]";
  return joined_strings(counts, pieces, context.get());
}

// The same as texts: a string that came as bytes written out as the text the
// dispatcher gives a command that does not take them.
std::optional<std::vector<std::string>> joined(const std::vector<std::vector<std::string>>& strings) {
  auto parts = joined_parts(strings);
  if (!parts) return std::nullopt;
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < parts->strings.size(); ++i) {
    std::string text = parts->strings[i];
    if (parts->decoded[i]) {
      EXPECT_TRUE(text.empty());
      shell::append_base64(text, *parts->decoded[i]);
    }
    texts.push_back(std::move(text));
  }
  return texts;
}

std::string repeated(std::string_view unit, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += unit;
  return out;
}

TEST(BridgeTransportStrings, EveryTextComesOutAsItWentInWhetherOrNotItIsCanonicalBase64) {
  const std::string body = repeated("QUJD+/09", 40'000);
  const std::vector<std::string> texts = {
      body,                           // canonical, read as bytes
      body + "QQ==",                  // canonical with padding
      body + "QR==",                  // stray bits in the last symbol
      body + "QQ",                    // padding missing
      // White space the decoder would skip: what is left is whole quads.
      body.substr(0, 1000) + "\r\n\r\n" + body.substr(1000),
      body + "QUJ \t  D",
      "QQ==" + body,                  // padding in the middle
      body + "QUJD-_",                // the URL-safe alphabet
      repeated("café – 😀 ", 10'000),  // not Base64 at all
      "",
  };
  for (const std::string& text : texts) {
    auto out = joined({{text}});
    ASSERT_TRUE(out.has_value());
    ASSERT_EQ(out->size(), 1u);
    EXPECT_TRUE((*out)[0] == text) << "changed in transit: " << text.substr(text.size() > 40 ? text.size() - 40 : 0);
  }
}

TEST(BridgeTransportStrings, PiecesOfEachStringAreJoinedInOrder) {
  const std::string a = repeated("QUJD", 1000);
  const std::string b = repeated("é", 3);
  auto out = joined({{a, "QQ==", a}, {b}, {a + "Q", "Q=="}});
  ASSERT_TRUE(out.has_value());
  EXPECT_EQ(*out, (std::vector<std::string>{a + "QQ==" + a, b, a + "QQ=="}));
}

// A string comes as the bytes it stands for only when its whole text is
// canonical Base64: every piece canonical, padding in the last one alone.
TEST(BridgeTransportStrings, OnlyAWhollyCanonicalBase64StringComesAsItsBytes) {
  const std::string a = repeated("QUJD", 1000);
  struct Case {
    std::vector<std::string> pieces;
    bool as_bytes;
    std::string bytes;  // when as_bytes
  };
  const std::vector<Case> cases = {
      {{a}, true, repeated("ABC", 1000)},
      {{a, a + "QQ=="}, true, repeated("ABC", 2000) + "A"},
      {{a + "QUI=", a}, false, ""},       // padding inside the text
      {{a, "QUJD-_"}, false, ""},         // the last piece is not Base64
      {{"QUJD QUJD", a}, false, ""},      // white space in the first piece
      {{a, "QQ"}, false, ""},             // padding missing at the end
      {{repeated("é", 8)}, false, ""},
  };
  for (const Case& c : cases) {
    auto out = joined_parts({c.pieces});
    ASSERT_TRUE(out.has_value());
    ASSERT_EQ(out->decoded.size(), 1u);
    std::string whole;
    for (const std::string& p : c.pieces) whole += p;
    if (c.as_bytes) {
      ASSERT_TRUE(out->decoded[0].has_value()) << whole.substr(0, 40);
      EXPECT_TRUE(std::string(out->decoded[0]->begin(), out->decoded[0]->end()) == c.bytes);
      EXPECT_TRUE(out->strings[0].empty());
    } else {
      EXPECT_FALSE(out->decoded[0].has_value()) << whole.substr(0, 40);
      EXPECT_TRUE(out->strings[0] == whole) << whole.substr(0, 40);
    }
  }
}

TEST(BridgeTransportStrings, CountsThatDoNotUseUpThePiecesExactlyAreRefused) {
  GRef<JSCContext> context(jsc_context_new());
  std::vector<GRef<JSCValue>> pieces;
  pieces.emplace_back(jsc_value_new_string(context.get(), "QUJD"));
  pieces.emplace_back(jsc_value_new_string(context.get(), "QUJD"));
  for (const char* counts : {"[1]", "[3]", "[0,2]", "[1,1,1]", "[-1,3]", "[1.5]", "{}", "not json"}) {
    EXPECT_FALSE(joined_strings(counts, pieces, context.get()).has_value()) << counts;
  }
  EXPECT_TRUE(joined_strings("[2]", pieces, context.get()).has_value());
}

// Bytes a result shows as Base64 become page strings the script engine
// writes from them, which join into the very text of the files' encoder: for
// every length of the last group, a document of several pieces, and none.
TEST(BridgeTransportStrings, BytesBecomeTheFilesEncodersBase64Text) {
  GRef<JSCContext> context(jsc_context_new());
  std::vector<std::size_t> sizes;
  for (std::size_t n = 0; n <= 70; ++n) sizes.push_back(n);
  sizes.push_back((std::size_t{5} << 20) + 1);
  for (std::size_t size : sizes) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 151 + (i >> 8));
    std::string expected;
    shell::append_base64(expected, bytes);
    GRef<JSCValue> parts(jsc_value_new_array(context.get(), G_TYPE_NONE));
    jsc_value_object_set_property_at_index(parts.get(), 0, GRef<JSCValue>(jsc_value_new_string(context.get(), "head")).get());
    const auto count = append_base64_pieces(context.get(), parts.get(), bytes);
    ASSERT_TRUE(count.has_value()) << "the engine has no Base64 encoder";
    EXPECT_EQ(*count, size > (std::size_t{1} << 20) ? 7u : 1u) << size;
    std::string text;
    for (unsigned i = 1; i <= *count; ++i) {
      GRef<JSCValue> piece(jsc_value_object_get_property_at_index(parts.get(), i));
      ASSERT_TRUE(jsc_value_is_string(piece.get()));
      GBytes* utf8 = jsc_value_to_string_as_bytes(piece.get());
      gsize length = 0;
      const auto* data = static_cast<const char*>(g_bytes_get_data(utf8, &length));
      text.append(data == nullptr ? "" : data, length);
      g_bytes_unref(utf8);
    }
    EXPECT_TRUE(text == expected) << size;
  }
}

}  // namespace
}  // namespace nestkeep::host
