#include "host/bridge_transport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nestkeep::host {
namespace {

// Each string as the page sends it (one piece, or several), put together
// again in a script context of its own.
std::optional<std::vector<std::string>> joined(const std::vector<std::vector<std::string>>& strings) {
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

}  // namespace
}  // namespace nestkeep::host
