/*
 * Exercises asset serving from request address to file and content type, first on a small
 * hand-built table and then on the embedded one. The fixture compresses its texts and lays them
 * out as a sorted index over one blob, the form AssetTable searches. Parameterised cases cover the
 * fallbacks and path clean-up, and separate tests cover the helpers and damaged streams. The last
 * test recomputes each script digest from the served bytes and compares the full set with the
 * table's.
 */
#include <brotli/encode.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/asset_protocol.h"

namespace nestkeep::config {
namespace {

constexpr const char* kOrigin = "nestkeep://app";

std::vector<unsigned char> brotli(const std::string& text) {
  // The size is an upper bound for the encoder; the call writes the real length back into size,
  // and the vector is cut to it below.
  std::vector<unsigned char> out(BrotliEncoderMaxCompressedSize(text.size()) + 16);
  std::size_t size = out.size();
  EXPECT_TRUE(BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, text.size(),
                                    reinterpret_cast<const uint8_t*>(text.data()), &size, out.data()));
  out.resize(size);
  return out;
}

// A small table built the way the generator builds the real one.
class FixtureTable {
 public:
  // Sorting by key comes first because lookups use a binary search. Offsets are recorded before
  // each append, so an entry begins where the blob ended until then.
  explicit FixtureTable(std::vector<std::pair<std::string, std::vector<unsigned char>>> entries) {
    std::sort(entries.begin(), entries.end());
    for (auto& [key, packed] : entries) {
      keys_.push_back(key);
      offsets_.push_back({blob_.size(), packed.size()});
      blob_.insert(blob_.end(), packed.begin(), packed.end());
    }
    // The index is built in a second pass because its entries view the strings in keys_. Growing
    // that vector moves the strings, and views taken during the first loop could be left dangling.
    for (std::size_t i = 0; i < keys_.size(); ++i) {
      index_.push_back({keys_[i], static_cast<std::uint32_t>(offsets_[i].first),
                        static_cast<std::uint32_t>(offsets_[i].second)});
    }
    // The table borrows the members' storage, so the vectors must not change after this point. It
    // carries no script digests.
    table_ = AssetTable{index_.data(), index_.size(), blob_.data(), nullptr, 0};
  }
  const AssetTable& table() const { return table_; }

 private:
  std::vector<std::string> keys_;
  std::vector<std::pair<std::size_t, std::size_t>> offsets_;
  std::vector<unsigned char> blob_;
  std::vector<AssetIndexEntry> index_;
  AssetTable table_;
};

const std::string kIndex = "<!doctype html><html><head></head><body>start</body></html>";
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "pixels";

// Shared by the parameterised cases and built once, on first use. The font entry passes its length
// explicitly because its bytes include zeros, at which a plain C string would end.
FixtureTable& fixture() {
  static FixtureTable t({
      {"/index.html", brotli(kIndex)},
      {"/assets/app-1a2B_c-d.js", brotli("export const a = 1;")},
      {"/assets/pdf.worker-abc.mjs", brotli("self.onmessage = () => {};")},
      {"/assets/main-xyz.css", brotli("body{}")},
      {"/assets/fr-flag.svg", brotli("<?xml version=\"1.0\"?><svg/>")},
      {"/assets/logo-123.png", brotli(kPng)},
      {"/assets/font-1.ttf", brotli(std::string("\x00\x01\x00\x00\x00\x10", 6))},
      {"/assets/map-1.bcmap", brotli("\x01\x02 raw cmap")},
      {"/licenses/THIRD_PARTY_NOTICES.txt", brotli("notices")},
      {"/licenses/catalog.json", brotli("{\"components\":[]}")},
      {"/docs/index.html", brotli("<html>docs</html>")},
      {"/about.html", brotli("<html>about</html>")},
      {"/a b.txt", brotli("spaced")},
      {"/broken.js", {0x1b, 0xff, 0xff, 0x00, 0x13}},  // not a Brotli stream
      {"/broken.js.html", brotli("<html>fallback after a broken value</html>")},
  });
  return t;
}

struct Case {
  std::string url;
  std::string expected_key;
  std::string expected_type;
};

// GoogleTest finds this by argument lookup and prints the address in place of the raw bytes of the
// struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.url; }

class AssetRequest : public ::testing::TestWithParam<Case> {};

TEST_P(AssetRequest, AnswersTheRightFileAndType) {
  const Case& c = GetParam();
  auto answer = serve_asset(fixture().table(), c.url, kOrigin);
  // ASSERT stops the test here, since the lines below dereference the answer; the error text is
  // printed for the failing address.
  ASSERT_TRUE(answer.has_value()) << answer.error();
  EXPECT_EQ(answer->key, c.expected_key) << c.url;
  EXPECT_EQ(answer->content_type, c.expected_type) << c.url;
}

INSTANTIATE_TEST_SUITE_P(
    Requests, AssetRequest,
    ::testing::Values(
        Case{"nestkeep://app", "/index.html", "text/html"}, Case{"nestkeep://app/", "/index.html", "text/html"},
        Case{"nestkeep://app/index", "/index.html", "text/html"},           // ".html" fallback
        Case{"nestkeep://app/licenses", "/index.html", "text/html"},        // last fallback
        Case{"nestkeep://app/docs", "/docs/index.html", "text/html"},       // folder index
        Case{"nestkeep://app/about/", "/about.html", "text/html"},          // one trailing slash removed
        Case{"nestkeep://app/assets/logo-123.png?v=2#top", "/assets/logo-123.png", "image/png"},
        Case{"nestkeep://app/assets/logo-123%2Epng", "/assets/logo-123.png", "image/png"},
        Case{"nestkeep://app//assets//logo-123.png", "/assets/logo-123.png", "image/png"},
        Case{"nestkeep://app/assets\\logo-123.png", "/assets/logo-123.png", "image/png"},
        Case{"nestkeep://app/./assets/./logo-123.png", "/assets/logo-123.png", "image/png"},
        Case{"nestkeep://app/a%20b.txt", "/a b.txt", "text/plain"},
        Case{"nestkeep://app/assets/missing.js", "/index.html", "text/html"},
        Case{"nestkeep://app/assets/app-1a2B_c-d.js", "/assets/app-1a2B_c-d.js", "text/javascript"},
        Case{"nestkeep://app/assets/pdf.worker-abc.mjs", "/assets/pdf.worker-abc.mjs", "text/javascript"},
        Case{"nestkeep://app/assets/main-xyz.css", "/assets/main-xyz.css", "text/css"},
        Case{"nestkeep://app/assets/fr-flag.svg", "/assets/fr-flag.svg", "image/svg+xml"},
        Case{"nestkeep://app/assets/font-1.ttf", "/assets/font-1.ttf", "application/font-sfnt"},
        Case{"nestkeep://app/assets/map-1.bcmap", "/assets/map-1.bcmap", "text/html"},  // unknown extension
        Case{"nestkeep://app/licenses/THIRD_PARTY_NOTICES.txt", "/licenses/THIRD_PARTY_NOTICES.txt", "text/plain"},
        Case{"nestkeep://app/licenses/catalog.json", "/licenses/catalog.json", "application/json"},
        Case{"nestkeep://app/broken.js", "/broken.js.html", "text/html"},  // undecodable value falls through
        Case{"https://elsewhere.example/assets/logo-123.png", "/index.html", "text/html"},
        Case{"nestkeep://apple/assets/logo-123.png", "/index.html", "text/html"},
        Case{"nestkeep://app/%FF%FE", "/index.html", "text/html"}));

TEST(AssetProtocol, PercentDecodingReplacesInvalidUtf8) {
  // "%41" and "%2e" become "A" and ".", while "%zz" and the lone "%" at the end are not valid
  // escapes and stay as they were.
  EXPECT_EQ(percent_decode_lossy("%41%2e%zz%"), "A.%zz%");
  EXPECT_EQ(percent_decode_lossy("%C3%A9"), "\xC3\xA9");
  // The bytes EF BF BD are U+FFFD, the replacement character, put in place of a byte that cannot
  // begin a UTF-8 sequence.
  EXPECT_EQ(percent_decode_lossy("%FFx"), "\xEF\xBF\xBDx");
  // Both bytes of the cut-off sequence together give one replacement character, not two.
  EXPECT_EQ(percent_decode_lossy("%E2%82"), "\xEF\xBF\xBD");  // truncated sequence
}

TEST(AssetProtocol, CandidatesAreRebuiltFromComponents) {
  // Backslashes count as separators, while repeated separators, "." parts and the trailing slash
  // vanish.
  EXPECT_EQ(normalize_asset_key("//a\\\\b/./c/"), "/a/b/c");
  EXPECT_EQ(normalize_asset_key("/a/../b"), "/a/../b");  // ".." stays; it simply matches no key
  // The order matters, as the first candidate that can be served wins: the exact file, then
  // ".html", then a folder index, then the start page.
  auto c = asset_candidates("x/y");
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0], "/x/y");
  EXPECT_EQ(c[1], "/x/y.html");
  EXPECT_EQ(c[2], "/x/y/index.html");
  EXPECT_EQ(c[3], "/index.html");
}

TEST(AssetProtocol, MissingStartPageFails) {
  // Without "/index.html" even the last fallback fails, which is the way to reach the error here.
  // The message names the requested path without its leading slash.
  FixtureTable empty({{"/other.txt", brotli("x")}});
  auto answer = serve_asset(empty.table(), "nestkeep://app/nope", kOrigin);
  ASSERT_FALSE(answer.has_value());
  EXPECT_EQ(answer.error(), "asset not found: nope");
}

TEST(AssetProtocol, TruncatedOrTrailingBrotliIsRejected) {
  // The 10,004 bytes of output exceed the decoder's 4,096-byte buffer, so it has to be emptied at
  // least three times for one small input.
  auto packed = brotli(std::string(10000, 'a') + "tail");
  EXPECT_TRUE(brotli_decompress(packed.data(), packed.size()).has_value());
  // One byte short, the decoder still asks for input when none is left.
  EXPECT_FALSE(brotli_decompress(packed.data(), packed.size() - 1).has_value());
  auto extra = packed;
  // Here the stream ends properly but one byte remains unread, which is refused as well.
  extra.push_back(0);
  EXPECT_FALSE(brotli_decompress(extra.data(), extra.size()).has_value());
}

TEST(EmbeddedAssets, StartPageIsEmbeddedAndScriptDigestsMatchServedBytes) {
  AssetTable table = embedded_asset_table();
  auto index = serve_asset(table, "nestkeep://app/", kOrigin);
  ASSERT_TRUE(index.has_value());
  EXPECT_EQ(index->key, "/index.html");
  std::size_t scripts = 0;
  for (std::size_t i = 0; i < table.count; ++i) {
    std::string_view key = table.index[i].key;
    if (key.ends_with(".js") || key.ends_with(".mjs")) ++scripts;
  }
  // Comparing counts first shows a missing or surplus digest before the contents are compared.
  EXPECT_EQ(table.digests_for_page("/index.html").size(), scripts);
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < table.count; ++i) {
    std::string_view key = table.index[i].key;
    if (!key.ends_with(".js") && !key.ends_with(".mjs")) continue;
    // The digest covers exactly the bytes the protocol serves for the script.
    auto served = serve_asset(table, std::string(kOrigin) + std::string(key), kOrigin);
    ASSERT_TRUE(served.has_value());
    EXPECT_EQ(served->content_type, "text/javascript") << key;
    unsigned char hash[32];
    unsigned int len = 0;
    EVP_Digest(served->body.data(), served->body.size(), hash, &len, EVP_sha256(), nullptr);
    // Thirty-two hash bytes make 44 Base64 characters plus a closing zero, which fits in 64.
    unsigned char b64[64] = {};
    EVP_EncodeBlock(b64, hash, 32);
    expected.push_back("'sha256-" + std::string(reinterpret_cast<char*>(b64)) + "'");
  }
  std::vector<std::string> actual;
  for (auto d : table.digests_for_page("/index.html")) {
    // 44 Base64 characters, 7 for "sha256-" and 2 quotes make 53.
    EXPECT_EQ(d.size(), 53u);
    actual.emplace_back(d);
  }
  // Sorted on both sides, so the test does not depend on the order in which digests are stored.
  std::sort(expected.begin(), expected.end());
  std::sort(actual.begin(), actual.end());
  EXPECT_EQ(actual, expected);
}

}  // namespace
}  // namespace nestkeep::config
