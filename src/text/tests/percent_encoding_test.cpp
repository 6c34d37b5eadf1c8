/*
 * Compares the encoder's output with fixed expectations, first for single values and then for
 * paths, where the refused ones are expected as nullopt.
 */
#include "text/percent_encoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace nestkeep::text {
namespace {

TEST(PercentEncoding, EncodesEveryByteOutsideTheUnreservedSet) {
  // An escape already in the value is encoded again, "%2F" becoming "%252F", so one decoding
  // returns the original text. Multi-byte characters are escaped per byte, and control bytes are
  // covered too.
  const std::pair<std::string, std::string> cases[] = {
      {"AZaz09-._~", "AZaz09-._~"},
      {"AB&currency=x", "AB%26currency%3Dx"},
      {"..%2F..%2Fadmin", "..%252F..%252Fadmin"},
      {"a b+c", "a%20b%2Bc"},
      {"\"<>`{}|\\^", "%22%3C%3E%60%7B%7D%7C%5C%5E"},
      {"?#[]@!$'()*,;:/", "%3F%23%5B%5D%40%21%24%27%28%29%2A%2C%3B%3A%2F"},
      {"\xC3\xA9\x01\x7F", "%C3%A9%01%7F"},
      {"", ""},
  };
  for (const auto& [value, encoded] : cases) EXPECT_EQ(percent_encode(value), encoded) << value;
}

TEST(PercentEncoding, PathsKeepTheirSeparatorsAndRefuseDotSegments) {
  // "%2e%2e" is accepted because its percent signs are encoded, so one decoding yields that
  // literal text and not "..".
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"licenses/Apache License.txt", "licenses/Apache%20License.txt"},
      {"docs/read me.txt", "docs/read%20me.txt"},
      {"model.gguf", "model.gguf"},
      {"a/\"<>`{}/b", "a/%22%3C%3E%60%7B%7D/b"},
      {"a/%2e%2e/b", "a/%252e%252e/b"},
      {"..", std::nullopt},
      {"a/./b", std::nullopt},
      {"a/../b", std::nullopt},
      {"a//b", std::nullopt},
      {"/a", std::nullopt},
      {"a/", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [path, encoded] : cases) EXPECT_EQ(percent_encode_path(path), encoded) << path;
}

}  // namespace
}  // namespace nestkeep::text
