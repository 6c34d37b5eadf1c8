/*
 * Turns the arguments of the market-data commands into request paths, or into nothing when an
 * argument falls outside its allow-list. A builder first tests the text (trimming, upper-casing,
 * permitted characters, fixed prefixes) and then puts a fixed resource prefix in front. Free-form
 * paths go through with_prefix and encode_request_path, which encode segments and query by
 * separate rules; currency codes and metal symbols have passed a narrow test and are joined
 * directly. The functions share no changing state, so calls may come in any order.
 */
#include "ostrel/request_paths.h"

#include <algorithm>

#include "text/percent_encoding.h"

namespace nestkeep::ostrel {
namespace {

// Lies above 0x1FFFFF, the largest value four bytes can give in decode_at, so it equals no decoded
// character: callers see it as neither white space nor ASCII.
constexpr char32_t kInvalid = 0xFFFFFFFF;

// Decodes the UTF-8 character at `pos`; `len` receives its byte length
// (1 for an invalid byte, which decodes as kInvalid).
char32_t decode_at(std::string_view s, std::size_t pos, std::size_t& len) {
  // `pos` must lie inside `s`.
  auto b = static_cast<unsigned char>(s[pos]);
  // The lead byte gives the length. E2 82 AC starts with the bits 1110, so n is 3 and cp grows
  // from 0x2 to 0x82 to 0x20AC. Continuation bytes and 0xF8 to 0xFF start no character and give 0.
  std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  // Tested before a further byte is read, so a character cut off by the end of the text is not
  // read past it. A length of 1 rather than 0 keeps loops that advance by `len` moving.
  if (n == 0 || pos + n > s.size()) {
    len = 1;
    return kInvalid;
  }
  char32_t cp = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
  for (std::size_t i = 1; i < n; ++i) {
    auto c = static_cast<unsigned char>(s[pos + i]);
    if ((c & 0xC0) != 0x80) {
      len = 1;
      return kInvalid;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  len = n;
  return cp;
}

// Unicode White_Space property.
bool is_unicode_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool is_ascii_alnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Expects a character is_hex accepts. Digits precede letters in ASCII, so one comparison separates
// them; `| 0x20` folds "F" to "f", which gives 15.
int hex_value(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }
// Without dot, slash and percent sign, an accepted identifier can neither be a dot segment nor
// need escaping.
bool is_identifier_char(char c) { return is_ascii_alnum(c) || c == '_' || c == '-'; }

// True for empty text, so callers settle emptiness with a test of their own.
bool all_of(std::string_view s, bool (*pred)(char)) { return std::all_of(s.begin(), s.end(), pred); }

// Exactly three ASCII capitals after trimming and upper-casing.
std::optional<std::string> currency_code(std::string_view text) {
  auto upper = ascii_upper(trim_unicode(text));
  // The length is that of the mapped text: "e" followed by a sharp s becomes "ESS" and passes.
  if (!upper || upper->size() != 3 || !all_of(*upper, [](char c) { return c >= 'A' && c <= 'Z'; })) return std::nullopt;
  return upper;
}

bool only_white_space(std::string_view s) { return trim_unicode(s).empty(); }

// Common path rule; the SCPI rule skips the "#" test.
bool common_path_rule(std::string_view p, bool refuse_hash) {
  return p.size() >= 2 && p[0] == '/' && !p.starts_with("//") && p.find("://") == std::string_view::npos &&
         p.find('\\') == std::string_view::npos && (!refuse_hash || p.find('#') == std::string_view::npos);
}

// "/fr/<slug>", "/de/<slug>" or "/en/<slug>" with a slug holding no "/".
bool locale_slug_path(std::string_view p) {
  // Four characters are the locale prefix alone, which means an empty slug.
  if (!(p.starts_with("/fr/") || p.starts_with("/de/") || p.starts_with("/en/")) || p.size() <= 4) return false;
  return p.substr(4).find('/') == std::string_view::npos;
}

// Characters a URL carries as they are in a path segment (RFC 3986 section
// 3.3 pchar without "%"): unreserved, sub-delims, ":" and "@".
bool segment_char(char c) {
  return is_ascii_alnum(c) || std::string_view("-._~!$&'()*+,;=:@").find(c) != std::string_view::npos;
}
// In the query (section 3.4): pchar, "/" and "?".
bool query_char(char c) { return segment_char(c) || c == '/' || c == '?'; }

std::string percent_encode(std::string_view text, bool (*keep)(char)) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // An escape already present is kept, so it is not encoded twice: "%20" stays, while "100%"
    // becomes "100%25". The two digits pass in the next rounds because both character rules keep
    // alphanumerics.
    bool valid_escape = c == '%' && i + 2 < text.size() && is_hex(text[i + 1]) &&
                        is_hex(text[i + 2]);
    if (keep(c) || valid_escape) {
      out += c;
    } else {
      // The index into kHex must not be negative, hence the unsigned byte. "é" is C3 A9 and
      // becomes "%C3%A9".
      auto b = static_cast<unsigned char>(c);
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    }
  }
  return out;
}

bool is_dot_segment(std::string_view segment) {
  std::string decoded;
  for (std::size_t i = 0; i < segment.size(); ++i) {
    if (segment[i] == '%' && i + 2 < segment.size() && is_hex(segment[i + 1]) && is_hex(segment[i + 2])) {
      decoded += static_cast<char>(hex_value(segment[i + 1]) * 16 + hex_value(segment[i + 2]));
      // Skips the two digits; the loop's own step passes the percent sign.
      i += 2;
    } else {
      decoded += segment[i];
    }
  }
  // A segment whose escapes hide separators ("..%2F..%2Fadmin") is refused
  // too: a service that decodes before routing would see the dot segments.
  std::size_t start = 0;
  // Looks at the pieces between separators, the last one included: "a%2F.." decodes to "a/..",
  // whose second piece is refused. A piece such as "..." is no match.
  for (;;) {
    const std::size_t end = decoded.find_first_of("/\\", start);
    const std::string_view piece = std::string_view(decoded).substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (piece == "." || piece == "..") return true;
    if (end == std::string::npos) return false;
    start = end + 1;
  }
}

std::optional<std::string> with_prefix(std::string_view prefix, std::string_view path) {
  auto encoded = encode_request_path(path);
  if (!encoded) return std::nullopt;
  return std::string(prefix) + *encoded;
}

}  // namespace

std::string_view trim_unicode(std::string_view text) {
  std::size_t len = 0;
  while (!text.empty() && is_unicode_space(decode_at(text, 0, len))) text.remove_prefix(len);
  while (!text.empty()) {
    // Finds the start of the last character by stepping back over at most three continuation
    // bytes. U+3000 is E3 80 80, so `start` moves back two bytes and all three are removed.
    std::size_t start = text.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80 && text.size() - start < 4) --start;
    char32_t cp = decode_at(text, start, len);
    // The character found must reach the end of the text. In the bytes 20 80 the space ends one
    // byte early, so trimming stops there.
    if (start + len != text.size() || !is_unicode_space(cp)) break;
    text.remove_suffix(len);
  }
  return text;
}

std::optional<std::string> ascii_upper(std::string_view text) {
  std::string out;
  std::size_t len = 0;
  for (std::size_t i = 0; i < text.size(); i += len) {
    char32_t cp = decode_at(text, i, len);
    if (cp < 0x80) {
      out += static_cast<char>(cp >= 'a' && cp <= 'z' ? cp - 'a' + 'A' : cp);
      continue;
    }
    // The only non-ASCII characters whose upper-case mapping is ASCII.
    switch (cp) {
      case 0x0131: out += "I"; break;    // dotless i
      case 0x017F: out += "S"; break;    // long s
      case 0x00DF: out += "SS"; break;   // sharp s
      case 0xFB00: out += "FF"; break;   // ligatures
      case 0xFB01: out += "FI"; break;
      case 0xFB02: out += "FL"; break;
      case 0xFB03: out += "FFI"; break;
      case 0xFB04: out += "FFL"; break;
      case 0xFB05:
      case 0xFB06: out += "ST"; break;
      // Invalid UTF-8 ends here too, as kInvalid matches no case.
      default: return std::nullopt;
    }
  }
  return out;
}

std::optional<std::string> encode_request_path(std::string_view path) {
  // The first "?" separates route and query; later ones belong to the query, where they are kept.
  std::string_view route = path.substr(0, path.find('?'));
  std::string out;
  std::size_t start = 0;
  // `<=` lets a route ending in "/" yield a last empty segment, so "/a/" keeps its final slash.
  // The empty segment before the leading slash adds nothing, and "/a/b" comes out unchanged.
  while (start <= route.size()) {
    std::size_t end = route.find('/', start);
    if (end == std::string_view::npos) end = route.size();
    std::string_view segment = route.substr(start, end - start);
    if (is_dot_segment(segment)) return std::nullopt;
    if (start > 0) out += '/';
    out += percent_encode(segment, &segment_char);
    start = end + 1;
  }
  // The sizes differ exactly when a "?" was found, so an empty query still keeps its "?".
  if (route.size() < path.size()) out += "?" + percent_encode(path.substr(route.size() + 1), &query_char);
  return out;
}

std::optional<std::string> exchange_rate_path(std::string_view from, std::string_view to) {
  auto f = currency_code(from);
  auto t = currency_code(to);
  if (!f || !t) return std::nullopt;
  return "/exchange-rates?from=" + *f + "&to=" + *t;
}

std::optional<std::string> metal_price_path(std::string_view symbol, std::string_view currency) {
  auto s = ascii_upper(trim_unicode(symbol));
  static constexpr std::string_view kSymbols[] = {"XAU", "XAG", "XPT", "XPD", "XRH", "XOS"};
  if (!s || std::find(std::begin(kSymbols), std::end(kSymbols), *s) == std::end(kSymbols)) return std::nullopt;
  // The symbol is settled before the currency is looked at; either failure gives the same empty
  // result.
  auto c = currency_code(currency);
  if (!c) return std::nullopt;
  return "/metalprices?symbol=" + *s + "&currency=" + *c;
}

std::optional<std::string> market_api_path(std::string_view path) {
  if (!common_path_rule(path, true)) return std::nullopt;
  static constexpr std::string_view kPrefixes[] = {"/instruments/search?q=", "/prices?symbol=", "/statistics?symbol="};
  for (std::string_view prefix : kPrefixes) {
    if (!path.starts_with(prefix)) continue;
    std::string_view value = path.substr(prefix.size());
    if (value.empty() || only_white_space(value)) return std::nullopt;
    // "&" and "=" are missing from this set, so the value cannot add a second parameter:
    // "/prices?symbol=AAPL&range=1y" is refused.
    bool ok = all_of(value, [](char c) { return is_ascii_alnum(c) || c == '%' || c == '+' || c == '.' || c == '_' || c == '-'; });
    if (!ok) return std::nullopt;
    return with_prefix("/market", path);
  }
  return std::nullopt;
}

std::optional<std::string> scpi_api_path(std::string_view path) {
  if (!common_path_rule(path, false)) return std::nullopt;
  // Search text may hold "#", which the rule above lets through here; encoding turns it into
  // "%23", so it does not begin a fragment.
  if (path.starts_with("/search?q=")) return with_prefix("/scpis", path);
  // No "/" is accepted after the first one, so the path is a single segment.
  bool ok = all_of(path.substr(1), [](char c) { return is_ascii_alnum(c) || c == '.' || c == '_' || c == '-'; });
  if (!ok) return std::nullopt;
  return with_prefix("/scpis", path);
}

std::optional<std::string> scpi_image_path(std::string_view id) {
  std::string_view trimmed = trim_unicode(id);
  if (trimmed.empty() || trimmed.find('/') != std::string_view::npos || trimmed.find('\\') != std::string_view::npos ||
      is_dot_segment(trimmed)) {
    return std::nullopt;
  }
  return "/scpis/" + text::percent_encode(trimmed) + "/image";
}

std::optional<std::string> cryptocurrencies_api_path(std::string_view path) {
  constexpr std::string_view kSearch = "/search?q=";
  if (path.starts_with(kSearch)) {
    std::string_view text = path.substr(kSearch.size());
    if (text.empty() || only_white_space(text) || text.find_first_of("/\\#") != std::string_view::npos) return std::nullopt;
    return with_prefix("/cryptocurrencies", path);
  }
  if (!path.starts_with("/")) return std::nullopt;
  std::string_view rest = path.substr(1);
  std::string_view id = rest.substr(0, rest.find('/'));
  // The only thing allowed behind the identifier is exactly "/price"; "/bitcoin/" and
  // "/bitcoin/history" are refused.
  if (id.size() < rest.size() && rest.substr(id.size()) != "/price") return std::nullopt;
  if (id.empty() || !all_of(id, &is_identifier_char)) return std::nullopt;
  // Needs no encoding: the identifier has passed its test and the optional rest is the fixed
  // "/price".
  return "/cryptocurrencies" + std::string(path);
}

std::optional<std::string> crypto_image_path(std::string_view id) {
  std::string_view trimmed = trim_unicode(id);
  if (trimmed.empty() || !all_of(trimmed, &is_identifier_char)) return std::nullopt;
  return "/cryptocurrencies/" + text::percent_encode(trimmed) + "/image";
}

std::optional<std::string> precious_metals_api_path(std::string_view path) {
  if (!common_path_rule(path, true)) return std::nullopt;
  if (path.starts_with("/search?")) {
    // Eight is the length of "/search?".
    std::string_view rest = path.substr(8);
    bool language = rest.find("l=fr") != std::string_view::npos || rest.find("l=de") != std::string_view::npos ||
                    rest.find("l=en") != std::string_view::npos;
    if (!language) return std::nullopt;
    return with_prefix("/preciousmetals", path);
  }
  if (!locale_slug_path(path)) return std::nullopt;
  return with_prefix("/preciousmetals", path);
}

std::optional<std::string> precious_metal_image_path(std::string_view path) {
  constexpr std::string_view kImage = "/image";
  if (!common_path_rule(path, true) || !path.ends_with(kImage)) return std::nullopt;
  // The slug rule applies to what precedes "/image": "/de/barren-100g/image" is tested as
  // "/de/barren-100g". For "/de/image" only "/de" remains, which is refused.
  if (!locale_slug_path(path.substr(0, path.size() - kImage.size()))) return std::nullopt;
  return with_prefix("/preciousmetals", path);
}

}  // namespace nestkeep::ostrel
