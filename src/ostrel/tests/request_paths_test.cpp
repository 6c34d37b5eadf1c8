// The allow-lists of the market-data commands and the request paths they
// build (after the market-data service base). Every refused case must answer
// nothing: the command then fails with its refusal text and sends nothing.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "ostrel/request_paths.h"

namespace nestkeep::ostrel {
namespace {

// Runs tables of inputs through the functions that turn a command's argument into a request path,
// and compares each result with the full expected path or with a refusal. PathCase carries a rule
// name that apply() maps to one function, so a single parameterized test serves them all; PairCase
// feeds the functions that take two codes. The last test checks trimming and upper-casing
// directly. A refusal is nullopt, which differs from an empty string.
struct PathCase {
  const char* rule;
  std::string input;
  std::optional<std::string> expected;  // nullopt: refused
};

// An unknown rule name must record a failure of its own: the nullopt returned after it equals
// kRefused, so a misspelled rule in a refusal case would otherwise pass.
std::optional<std::string> apply(const PathCase& c) {
  const std::string r = c.rule;
  if (r == "market") return market_api_path(c.input);
  if (r == "scpi") return scpi_api_path(c.input);
  if (r == "scpi-image") return scpi_image_path(c.input);
  if (r == "crypto") return cryptocurrencies_api_path(c.input);
  if (r == "crypto-image") return crypto_image_path(c.input);
  if (r == "metals") return precious_metals_api_path(c.input);
  if (r == "metal-image") return precious_metal_image_path(c.input);
  ADD_FAILURE() << "unknown rule " << r;
  return std::nullopt;
}

const std::optional<std::string> kRefused = std::nullopt;

class PathRules : public ::testing::TestWithParam<PathCase> {};

// The message repeats the rule and the input because the generated test names end in a bare index,
// as in AllowLists/PathRules.AcceptOrRefuse/0.
TEST_P(PathRules, AcceptOrRefuse) {
  const auto& c = GetParam();
  EXPECT_EQ(apply(c), c.expected) << c.rule << " " << c.input;
}

// Encoding depends on where the text ends up. An SCPI image id is one path segment, so its percent
// sign is encoded too and a%2Fb becomes a%252Fb, while a metals slug keeps F%2FOr as it is. Dot
// segments are also found behind escapes: %2e%2E and a%2F.. are refused as ids. Yet
// ..%2F..%2Fadmin passes in an SCPI search, where it is query text and not part of the path. An
// empty search is accepted for SCPI but refused for cryptocurrencies.
INSTANTIATE_TEST_SUITE_P(
    AllowLists, PathRules,
    ::testing::Values(
        // Market: three prefixes, a value of letters, digits and % + . _ -
        PathCase{"market", "/prices?symbol=AIR.PA", "/market/prices?symbol=AIR.PA"},
        PathCase{"market", "/statistics?symbol=BRK-B", "/market/statistics?symbol=BRK-B"},
        PathCase{"market", "/instruments/search?q=air%20liquide", "/market/instruments/search?q=air%20liquide"},
        PathCase{"market", "/instruments/search?q=a+b_c", "/market/instruments/search?q=a+b_c"},
        PathCase{"market", "/prices?symbol=", kRefused},
        PathCase{"market", "/prices?symbol=AAPL&range=1y", kRefused},
        PathCase{"market", "/prices?symbol=AA PL", kRefused},
        PathCase{"market", "/quotes?symbol=AAPL", kRefused},
        PathCase{"market", "//prices?symbol=AAPL", kRefused},
        PathCase{"market", "/prices?symbol=AA#PL", kRefused},
        PathCase{"market", "/prices?symbol=a://b", kRefused},
        PathCase{"market", "/", kRefused},
        // A lone "%" passes the list and is sent encoded.
        PathCase{"market", "/prices?symbol=A%", "/market/prices?symbol=A%25"},
        // SCPI: any search text (encoded for the URL), or one identifier segment
        PathCase{"scpi", "/search?q=pierre papier #1 é", "/scpis/search?q=pierre%20papier%20%231%20%C3%A9"},
        PathCase{"scpi", "/search?q=", "/scpis/search?q="},
        PathCase{"scpi", "/SCPI-123_A.b", "/scpis/SCPI-123_A.b"},
        PathCase{"scpi", "/a/b", kRefused},
        PathCase{"scpi", "/a b", kRefused},
        PathCase{"scpi", "/a\\b", kRefused},
        PathCase{"scpi", "/..", kRefused},  // a dot segment would leave /scpis
        PathCase{"scpi", "/.", kRefused},
        PathCase{"scpi-image", "  ABC ", "/scpis/ABC/image"},
        PathCase{"scpi-image", "\u00a0ABC\u3000", "/scpis/ABC/image"},
        PathCase{"scpi-image", "   ", kRefused},
        PathCase{"scpi-image", "a/b", kRefused},
        PathCase{"scpi-image", "a\\b", kRefused},
        PathCase{"scpi-image", "..", kRefused},
        PathCase{"scpi-image", "%2e%2E", kRefused},
        PathCase{"scpi-image", "a?b#c d", "/scpis/a%3Fb%23c%20d/image"},
        // An id is one value: every byte outside the unreserved set is
        // encoded, "%" too, and escapes that hide a traversal are refused.
        PathCase{"scpi-image", "a%2Fb", "/scpis/a%252Fb/image"},
        PathCase{"scpi-image", "x\"<>`{}|^!*'()", "/scpis/x%22%3C%3E%60%7B%7D%7C%5E%21%2A%27%28%29/image"},
        PathCase{"scpi-image", "..%2F..%2Fadmin", kRefused},
        PathCase{"scpi-image", "a%2F..", kRefused},
        // Cryptocurrencies: search, identifier, identifier/price
        PathCase{"crypto", "/search?q=bit coin", "/cryptocurrencies/search?q=bit%20coin"},
        PathCase{"crypto", "/bitcoin", "/cryptocurrencies/bitcoin"},
        PathCase{"crypto", "/bitcoin/price", "/cryptocurrencies/bitcoin/price"},
        PathCase{"crypto", "/search?q=", kRefused},
        PathCase{"crypto", "/search?q=  ", kRefused},
        PathCase{"crypto", "/search?q=a/b", kRefused},
        PathCase{"crypto", "/search?q=a#b", kRefused},
        PathCase{"crypto", "/bitcoin/history", kRefused},
        PathCase{"crypto", "/bit.coin", kRefused},
        PathCase{"crypto", "/bitcoin/price/x", kRefused},
        PathCase{"crypto", "bitcoin", kRefused},
        PathCase{"crypto", "/", kRefused},
        PathCase{"crypto-image", "wrapped-bitcoin", "/cryptocurrencies/wrapped-bitcoin/image"},
        PathCase{"crypto-image", " btc_2 ", "/cryptocurrencies/btc_2/image"},
        PathCase{"crypto-image", "bit.coin", kRefused},
        PathCase{"crypto-image", "", kRefused},
        // Precious metals: searches in fr, de or en; locale slug paths
        PathCase{"metals", "/search?l=fr&q=lingot", "/preciousmetals/search?l=fr&q=lingot"},
        PathCase{"metals", "/search?q=gold&l=en", "/preciousmetals/search?q=gold&l=en"},
        PathCase{"metals", "/search?l=it&q=oro", kRefused},
        PathCase{"metals", "/it/lingotto", kRefused},
        PathCase{"metals", "/fr/lingot-1kg", "/preciousmetals/fr/lingot-1kg"},
        PathCase{"metals", "/fr/F%2FOr", "/preciousmetals/fr/F%2FOr"},
        PathCase{"metals", "/fr/a/b", kRefused},
        PathCase{"metals", "/fr/", kRefused},
        PathCase{"metals", "/fr/..", kRefused},
        PathCase{"metals", "/fr/..%2F..%2Fadmin", kRefused},
        PathCase{"metals", "/fr/a%5C..", kRefused},
        PathCase{"scpi", "/search?q=..%2F..%2Fadmin", "/scpis/search?q=..%2F..%2Fadmin"},
        PathCase{"metals", "/fr/a#b", kRefused},
        PathCase{"metal-image", "/de/barren-100g/image", "/preciousmetals/de/barren-100g/image"},
        PathCase{"metal-image", "/de/barren-100g", kRefused},
        PathCase{"metal-image", "/search?l=fr/image", kRefused},
        PathCase{"metal-image", "/de/../image", kRefused}));

// The meaning of the pair depends on the suite: source and target currency for exchange rates,
// metal symbol and currency for metal prices.
struct PairCase {
  std::string a, b;
  std::optional<std::string> expected;
};

// Each pair suite has its own fixture class, because a parameterized test runs on every value
// instantiated for its suite and the two tables expect different paths.
class ExchangeRatePaths : public ::testing::TestWithParam<PairCase> {};
TEST_P(ExchangeRatePaths, CodesAreTrimmedUpperCasedAndThreeLetters) {
  EXPECT_EQ(exchange_rate_path(GetParam().a, GetParam().b), GetParam().expected) << GetParam().a << "/" << GetParam().b;
}
// Length is judged on the trimmed, upper-cased text: U+00DF followed by a is two characters but
// maps to SSA, which has three letters and passes. EURO and EU fail on length, E1R on its digit.
// U+00E9 stays outside ASCII when upper-cased, and "e ur" keeps its inner space, since only the
// ends are trimmed.
INSTANTIATE_TEST_SUITE_P(Codes, ExchangeRatePaths,
                         ::testing::Values(PairCase{" eur", "usd", "/exchange-rates?from=EUR&to=USD"},
                                           PairCase{"\tchf\n", "Jpy", "/exchange-rates?from=CHF&to=JPY"},
                                           // Upper-case mappings that end in ASCII count as letters.
                                           PairCase{"\u00dfa", "usd", "/exchange-rates?from=SSA&to=USD"},
                                           PairCase{"EURO", "usd", kRefused}, PairCase{"EU", "usd", kRefused},
                                           PairCase{"E1R", "usd", kRefused}, PairCase{"eur", "", kRefused},
                                           PairCase{"\u00e9ur", "usd", kRefused},
                                           PairCase{"e ur", "usd", kRefused}));

class MetalPricePaths : public ::testing::TestWithParam<PairCase> {};
TEST_P(MetalPricePaths, SymbolFromTheListAndThreeLetterCurrency) {
  EXPECT_EQ(metal_price_path(GetParam().a, GetParam().b), GetParam().expected) << GetParam().a << "/" << GetParam().b;
}
// XAL has three letters and is still refused, so a symbol must be on the list and not merely well
// formed. Both values are trimmed and upper-cased first, as " xos " and " eur " show.
INSTANTIATE_TEST_SUITE_P(Symbols, MetalPricePaths,
                         ::testing::Values(PairCase{"xau", "chf", "/metalprices?symbol=XAU&currency=CHF"},
                                           PairCase{" xos ", " eur ", "/metalprices?symbol=XOS&currency=EUR"},
                                           PairCase{"GOLD", "eur", kRefused}, PairCase{"XAL", "eur", kRefused},
                                           PairCase{"xag", "euro", kRefused}));

TEST(UnicodeText, TrimAndUpperCase) {
  // The ends lose U+2003, U+2029 and U+0085, which an ASCII-only trim would leave; the space
  // between x and y stays.
  EXPECT_EQ(trim_unicode("\u2003 x y\u2029\u0085"), "x y");
  EXPECT_EQ(trim_unicode("\u00a0"), "");
  EXPECT_EQ(ascii_upper("ab\u0131\u017f"), "ABIS");
  EXPECT_EQ(ascii_upper("\ufb03"), "FFI");
  // The capital of U+00E9 is itself outside ASCII, so there is no result at all, not a partly
  // converted string.
  EXPECT_EQ(ascii_upper("\u00e9"), std::nullopt);
  // A lone 0xFF byte is never valid UTF-8 and is refused, not skipped or replaced.
  EXPECT_EQ(ascii_upper("\xff"), std::nullopt);
}

}  // namespace
}  // namespace nestkeep::ostrel
