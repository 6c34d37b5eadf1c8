/*
 * Parses an absolute URL by the states and rules of the URL Standard, bringing different spellings
 * of an address to one normal form, and writes the parsed parts back as text. parse_absolute_url
 * cleans the input and gives it to a Parser, which feeds it byte by byte to the handler of the
 * current state. The handlers gather bytes in buffer_, fill url_ and choose the next state; when
 * one refuses, the parse ends without a result. Hosts pass through parse_host, which tells IPv6,
 * IPv4, domain and opaque hosts apart. ParsedUrl::href joins the parts again.
 */
#include "platform/opener_url.h"
#include "text/utf8.h"

#include <idn2.h>

#include <array>
#include <cstddef>
#include <memory>

namespace nestkeep::platform {
namespace {

// Input bytes are read through unsigned char and so lie within 0 to 255; -1 cannot be mistaken for
// one of them.
constexpr int kEof = -1;

bool is_ascii_alpha(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_ascii_digit(int c) { return c >= '0' && c <= '9'; }
bool is_ascii_hex(int c) { return is_ascii_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool is_ascii_alnum(int c) { return is_ascii_alpha(c) || is_ascii_digit(c); }
char to_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
// The caller must have checked the character with is_ascii_hex. 'F' is lowered to 'f' and gives
// 15.
int hex_value(int c) {
  if (is_ascii_digit(c)) return c - '0';
  return to_lower(static_cast<char>(c)) - 'a' + 10;
}
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = to_lower(c);
  return out;
}
bool iequals(std::string_view a, std::string_view b) { return lower(a) == lower(b); }

// Percent-encode sets, one byte at a time (bytes of a multi-byte character
// are all above 0x7E and therefore always encoded).
bool in_c0_control_set(unsigned char b) { return b < 0x20 || b > 0x7e; }
bool in_fragment_set(unsigned char b) {
  return in_c0_control_set(b) || b == ' ' || b == '"' || b == '<' || b == '>' || b == '`';
}
bool in_query_set(unsigned char b) {
  return in_c0_control_set(b) || b == ' ' || b == '"' || b == '#' || b == '<' || b == '>';
}
// An apostrophe is encoded as %27 in the query of a special scheme and left alone in others.
bool in_special_query_set(unsigned char b) { return in_query_set(b) || b == '\''; }
bool in_path_set(unsigned char b) {
  return in_query_set(b) || b == '?' || b == '`' || b == '{' || b == '}';
}
bool in_userinfo_set(unsigned char b) {
  return in_path_set(b) || b == '/' || b == ':' || b == ';' || b == '=' || b == '@' || (b >= '[' && b <= '^') ||
         b == '|';
}

// None of the sets above contains '%', so an escape already in the input is kept: "%41" does not
// become "%2541". A byte such as 0xC3 is written as %C3.
template <class Set>
void percent_encode_byte(std::string& out, unsigned char b, Set in_set) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  if (in_set(b)) {
    out += '%';
    out += kHex[b >> 4];
    out += kHex[b & 0xf];
  } else {
    out += static_cast<char>(b);
  }
}

template <class Set>
std::string percent_encode(std::string_view text, Set in_set) {
  std::string out;
  for (char c : text) percent_encode_byte(out, static_cast<unsigned char>(c), in_set);
  return out;
}

// Decodes in a single pass and keeps a '%' that two hex digits do not follow: "a%2Fb%zz" gives
// "a/b%zz", and "%2541" gives "%41".
std::string percent_decode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && is_ascii_hex(text[i + 1]) && is_ascii_hex(text[i + 2])) {
      out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool is_forbidden_host_code_point(unsigned char c) {
  switch (c) {
    case 0x00: case 0x09: case 0x0a: case 0x0d: case ' ': case '#': case '/': case ':': case '<': case '>':
    case '?': case '@': case '[': case '\\': case ']': case '^': case '|':
      return true;
    default:
      return false;
  }
}
// Domains are checked after decoding, so a '%' still present at that point makes the host invalid.
bool is_forbidden_domain_code_point(unsigned char c) {
  return is_forbidden_host_code_point(c) || c <= 0x1f || c == '%' || c == 0x7f;
}

std::optional<std::uint16_t> default_port(std::string_view scheme) {
  if (scheme == "http" || scheme == "ws") return 80;
  if (scheme == "https" || scheme == "wss") return 443;
  if (scheme == "ftp") return 21;
  return std::nullopt;
}
// "file" is special but has no default port, so it has to be asked for by name.
bool is_special(std::string_view scheme) { return default_port(scheme).has_value() || scheme == "file"; }

bool is_windows_drive_letter(std::string_view s) {
  return s.size() == 2 && is_ascii_alpha(s[0]) && (s[1] == ':' || s[1] == '|');
}
bool is_normalized_windows_drive_letter(std::string_view s) { return is_windows_drive_letter(s) && s[1] == ':'; }
// Path bytes keep their escapes, so the encoded spellings of a dot must be recognised too;
// otherwise "%2e%2e" would survive as an ordinary segment.
bool is_single_dot(std::string_view s) { return s == "." || iequals(s, "%2e"); }
bool is_double_dot(std::string_view s) {
  return s == ".." || iequals(s, ".%2e") || iequals(s, "%2e.") || iequals(s, "%2e%2e");
}

// --- Hosts -----------------------------------------------------------------

using Ipv6 = std::array<std::uint16_t, 8>;

// Takes the text between the brackets. piece is the index of the next 16-bit piece, and compress
// remembers where "::" stood; the pieces read after it are moved to the end once the text is used
// up.
std::optional<Ipv6> parse_ipv6(std::string_view input) {
  Ipv6 address{};
  int piece = 0;
  std::optional<int> compress;
  std::size_t p = 0;
  auto at = [&](std::size_t i) -> int { return i < input.size() ? static_cast<unsigned char>(input[i]) : kEof; };
  if (at(p) == ':') {
    if (at(p + 1) != ':') return std::nullopt;
    p += 2;
    ++piece;
    compress = piece;
  }
  while (at(p) != kEof) {
    // Eight pieces are already filled, so any further text is too much; this also keeps the index
    // within the array.
    if (piece == 8) return std::nullopt;
    if (at(p) == ':') {
      // A second "::" is refused, because the lengths of the two gaps could not be told apart.
      if (compress) return std::nullopt;
      ++p;
      ++piece;
      compress = piece;
      continue;
    }
    unsigned value = 0;
    int length = 0;
    while (length < 4 && is_ascii_hex(at(p))) {
      value = value * 0x10 + static_cast<unsigned>(hex_value(at(p)));
      ++p;
      ++length;
    }
    if (at(p) == '.') {
      if (length == 0) return std::nullopt;
      // The digits before the first dot were read as hexadecimal; going back lets the loop below
      // read them again as decimal.
      p -= static_cast<std::size_t>(length);
      // The dotted form fills two pieces, so it can start at piece 6 at the latest.
      if (piece > 6) return std::nullopt;
      int numbers_seen = 0;
      while (at(p) != kEof) {
        std::optional<unsigned> ipv4_piece;
        if (numbers_seen > 0) {
          if (at(p) == '.' && numbers_seen < 4) ++p;
          else return std::nullopt;
        }
        if (!is_ascii_digit(at(p))) return std::nullopt;
        while (is_ascii_digit(at(p))) {
          unsigned number = static_cast<unsigned>(at(p) - '0');
          // Once the number is 0, another digit is refused, so a leading zero as in "01" is an
          // error and not an octal number.
          if (!ipv4_piece) ipv4_piece = number;
          else if (*ipv4_piece == 0) return std::nullopt;
          else ipv4_piece = *ipv4_piece * 10 + number;
          if (*ipv4_piece > 255) return std::nullopt;
          ++p;
        }
        // Two decimal numbers share one piece: 192 and then 0 give 192 * 256 + 0 = 0xC000. That is
        // why piece moves on only after the second and the fourth number.
        address[piece] = static_cast<std::uint16_t>(address[piece] * 0x100 + *ipv4_piece);
        ++numbers_seen;
        if (numbers_seen == 2 || numbers_seen == 4) ++piece;
      }
      if (numbers_seen != 4) return std::nullopt;
      break;
    } else if (at(p) == ':') {
      ++p;
      // A single colon at the end is an error, while "1::" passes because another colon follows
      // the first.
      if (at(p) == kEof) return std::nullopt;
    } else if (at(p) != kEof) {
      return std::nullopt;
    }
    address[piece] = static_cast<std::uint16_t>(value);
    ++piece;
  }
  if (compress) {
    // For "::1" compress is 1, the 1 was stored at index 1 and piece is 2, so one swap moves it to
    // index 7 and leaves zeros before it. Swapping from the back keeps the order of several moved
    // pieces.
    int swaps = piece - *compress;
    piece = 7;
    while (piece != 0 && swaps > 0) {
      std::swap(address[piece], address[*compress + swaps - 1]);
      --piece;
      --swaps;
    }
  } else if (piece != 8) {
    return std::nullopt;
  }
  return address;
}

std::string serialize_ipv6(const Ipv6& address) {
  // The first longest run of two or more zero pieces is compressed.
  std::optional<int> compress;
  // Starting at 1 leaves a lone zero piece written out, and the strict comparison below keeps the
  // first of two equally long runs.
  int best = 1;
  for (int i = 0; i < 8;) {
    if (address[i] != 0) {
      ++i;
      continue;
    }
    int j = i;
    while (j < 8 && address[j] == 0) ++j;
    if (j - i > best) {
      best = j - i;
      compress = i;
    }
    i = j;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "[";
  bool ignore_zero = false;
  for (int i = 0; i < 8; ++i) {
    if (ignore_zero && address[i] == 0) continue;
    ignore_zero = false;
    if (compress == i) {
      // After an earlier piece one colon is already written, so a second completes the "::"; at
      // the very start both are needed. Pieces 1, six zeros and 2 give "1::2".
      out += i == 0 ? "::" : ":";
      ignore_zero = true;
      continue;
    }
    std::string piece;
    unsigned v = address[i];
    do {
      piece.insert(piece.begin(), kHex[v & 0xf]);
      v >>= 4;
    } while (v != 0);
    out += piece;
    if (i != 7) out += ':';
  }
  return out + "]";
}

// An IPv4 number in decimal, octal (leading 0) or hexadecimal (0x), capped
// well above 2^32 so that any oversize value stays oversize.
std::optional<std::uint64_t> parse_ipv4_number(std::string_view input) {
  if (input.empty()) return std::nullopt;
  unsigned radix = 10;
  if (input.size() >= 2 && input[0] == '0' && (input[1] == 'x' || input[1] == 'X')) {
    input.remove_prefix(2);
    radix = 16;
  } else if (input.size() >= 2 && input[0] == '0') {
    input.remove_prefix(1);
    radix = 8;
  }
  // A bare "0x" counts as zero.
  if (input.empty()) return 0;
  std::uint64_t value = 0;
  for (char c : input) {
    unsigned digit;
    if (radix == 16 && is_ascii_hex(c)) digit = static_cast<unsigned>(hex_value(c));
    else if (is_ascii_digit(c) && static_cast<unsigned>(c - '0') < radix) digit = static_cast<unsigned>(c - '0');
    else return std::nullopt;
    // value is at most 2^40 before this step, so multiplying it by 16 cannot overflow 64 bits.
    value = value * radix + digit;
    if (value > (std::uint64_t{1} << 40)) value = std::uint64_t{1} << 40;
  }
  return value;
}

std::vector<std::string_view> split_dots(std::string_view s) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t dot = s.find('.', start);
    if (dot == std::string_view::npos) {
      parts.push_back(s.substr(start));
      return parts;
    }
    parts.push_back(s.substr(start, dot - start));
    start = dot + 1;
  }
}

bool ends_in_number(std::string_view domain) {
  auto parts = split_dots(domain);
  // One trailing dot is allowed, so "1.2.3.4." is judged by its "4".
  if (parts.back().empty()) {
    if (parts.size() == 1) return false;
    parts.pop_back();
  }
  std::string_view last = parts.back();
  if (!last.empty()) {
    bool digits = true;
    for (char c : last) digits = digits && is_ascii_digit(c);
    if (digits) return true;
  }
  return parse_ipv4_number(last).has_value();
}

std::optional<std::string> parse_ipv4(std::string_view input) {
  auto parts = split_dots(input);
  if (parts.back().empty() && parts.size() > 1) parts.pop_back();
  if (parts.size() > 4) return std::nullopt;
  std::vector<std::uint64_t> numbers;
  for (auto part : parts) {
    auto n = parse_ipv4_number(part);
    if (!n) return std::nullopt;
    numbers.push_back(*n);
  }
  for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
    if (numbers[i] > 255) return std::nullopt;
  }
  // The last number fills all the bytes the others leave. "127.1" has two numbers, so the last may
  // go up to 2^24 - 1, and the result is 127.0.0.1. At most four numbers get here, which keeps the
  // shift between 8 and 32.
  const std::uint64_t limit = std::uint64_t{1} << (8 * (5 - numbers.size()));
  if (numbers.back() >= limit) return std::nullopt;
  std::uint64_t ipv4 = numbers.back();
  for (std::size_t i = 0; i + 1 < numbers.size(); ++i) ipv4 += numbers[i] << (8 * (3 - i));
  return std::to_string((ipv4 >> 24) & 0xff) + "." + std::to_string((ipv4 >> 16) & 0xff) + "." +
         std::to_string((ipv4 >> 8) & 0xff) + "." + std::to_string(ipv4 & 0xff);
}

std::optional<std::string> domain_to_ascii(const std::string& domain) {
  bool ascii = true;
  for (char c : domain) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  bool has_punycode_label = false;
  // A label that already starts with "xn--" is ASCII, but its encoded content still has to be
  // checked by the IDNA library.
  for (auto label : split_dots(domain)) has_punycode_label = has_punycode_label || (label.size() >= 4 && iequals(label.substr(0, 4), "xn--"));
  std::string result;
  if (ascii && !has_punycode_label) {
    result = lower(domain);
  } else {
    // Unicode IDNA processing (UTS #46, nontransitional: "ß" stays "ß").
    char* out = nullptr;
    int rc = idn2_lookup_u8(reinterpret_cast<const std::uint8_t*>(domain.c_str()), reinterpret_cast<std::uint8_t**>(&out),
                            IDN2_NFC_INPUT | IDN2_NONTRANSITIONAL);
    // Ownership is taken before the return code is looked at, so the library's buffer is freed on
    // the failure path as well.
    std::unique_ptr<char, decltype(&idn2_free)> owned(out, &idn2_free);
    if (rc != IDN2_OK || out == nullptr) return std::nullopt;
    result = out;
  }
  if (result.empty()) return std::nullopt;
  for (char c : result) {
    // The check runs on the converted name, so a delimiter written as an escape is caught: "a%2Fb"
    // has become "a/b" by now and is refused.
    if (is_forbidden_domain_code_point(static_cast<unsigned char>(c))) return std::nullopt;
  }
  return result;
}

// Brackets mean IPv6 for any scheme. is_opaque is set for schemes that are not special: their host
// is neither decoded nor lowered, and it may be empty, while an empty domain is refused in
// domain_to_ascii.
std::optional<std::string> parse_host(std::string_view input, bool is_opaque) {
  if (!input.empty() && input.front() == '[') {
    if (input.back() != ']' || input.size() < 2) return std::nullopt;
    auto address = parse_ipv6(input.substr(1, input.size() - 2));
    if (!address) return std::nullopt;
    return serialize_ipv6(*address);
  }
  if (is_opaque) {
    for (char c : input) {
      if (is_forbidden_host_code_point(static_cast<unsigned char>(c))) return std::nullopt;
    }
    return percent_encode(input, in_c0_control_set);
  }
  const std::string domain = text::to_valid_utf8(percent_decode(input));
  auto ascii = domain_to_ascii(domain);
  if (!ascii) return std::nullopt;
  // The test uses the converted name, so an address written with escapes or in hexadecimal is
  // still recognised and comes out as four decimal numbers.
  if (ends_in_number(*ascii)) return parse_ipv4(*ascii);
  return ascii;
}

// --- The state machine -----------------------------------------------------

enum class State {
  scheme_start,
  scheme,
  special_authority_slashes,
  path_or_authority,
  special_authority_ignore_slashes,
  authority,
  host,
  port,
  file,
  file_slash,
  file_host,
  path_start,
  path,
  opaque_path,
  query,
  fragment,
};

// Serves for a single run, which moves the result out. A handler that wants the next state to read
// the same character again steps p_ back by one, which the loop's increment cancels.
class Parser {
 public:
  explicit Parser(std::string input) : in_(std::move(input)) {}

  std::optional<ParsedUrl> run() {
    const auto n = static_cast<std::ptrdiff_t>(in_.size());
    for (p_ = 0;; ++p_) {
      const int c = p_ < n ? static_cast<unsigned char>(in_[static_cast<std::size_t>(p_)]) : kEof;
      if (!step(c)) return std::nullopt;
      // The end of the text is passed to step like a character, so that the last state can store
      // what it has gathered. If that handler stepped back, p_ is below n and the next state gets
      // to see the end too.
      if (p_ >= n) break;
    }
    return std::move(url_);
  }

 private:
  bool special() const { return is_special(url_.scheme); }
  bool remaining_starts_with(char c) const {
    auto next = static_cast<std::size_t>(p_ + 1);
    return next < in_.size() && in_[next] == c;
  }
  bool is_path_delimiter(int c) const { return c == '/' || (special() && c == '\\'); }

  void shorten_path() {
    // A drive letter is the root of a file path, so ".." cannot remove it: "/C:/.." keeps "C:".
    if (url_.scheme == "file" && url_.path.size() == 1 && is_normalized_windows_drive_letter(url_.path[0])) return;
    if (!url_.path.empty()) url_.path.pop_back();
  }

  // One character (or the end) through the state the parser is in.
  bool step(int c) {
    switch (state_) {
      case State::scheme_start:
        return scheme_start_state(c);
      case State::scheme:
        return scheme_state(c);
      case State::special_authority_slashes:
        return special_authority_slashes_state(c);
      case State::path_or_authority:
        return path_or_authority_state(c);
      case State::special_authority_ignore_slashes:
        return special_authority_ignore_slashes_state(c);
      case State::authority:
        return authority_state(c);
      case State::host:
        return host_state(c);
      case State::port:
        return port_state(c);
      case State::file:
        return file_state(c);
      case State::file_slash:
        return file_slash_state(c);
      case State::file_host:
        return file_host_state(c);
      case State::path_start:
        return path_start_state(c);
      case State::path:
        return path_state(c);
      case State::opaque_path:
        return opaque_path_state(c);
      case State::query:
        return query_state(c);
      case State::fragment:
        return fragment_state(c);
    }
    return false;
  }

  // The "scheme start state".
  bool scheme_start_state(int c) {
    if (is_ascii_alpha(c)) {
      buffer_ += to_lower(static_cast<char>(c));
      state_ = State::scheme;
      return true;
    }
    return false;  // without a base URL, a URL without a scheme is not one
  }

  // The "scheme state".
  bool scheme_state(int c) {
    if (is_ascii_alnum(c) || c == '+' || c == '-' || c == '.') {
      buffer_ += to_lower(static_cast<char>(c));
      return true;
    }
    if (c == ':') {
      // The scheme has to be stored before the branches below, because special() reads it from
      // url_.
      url_.scheme = std::move(buffer_);
      buffer_.clear();
      if (url_.scheme == "file") {
        state_ = State::file;
      } else if (special()) {
        state_ = State::special_authority_slashes;
      } else if (remaining_starts_with('/')) {
        state_ = State::path_or_authority;
        // Skips the slash just looked at, so the next state sees the character after it: a second
        // slash starts an authority, anything else belongs to the path.
        ++p_;
      } else {
        // Without a slash after the scheme, as in "mailto:a", the rest is one unsplit text, kept
        // in path[0].
        url_.has_opaque_path = true;
        url_.path.assign(1, std::string());
        state_ = State::opaque_path;
      }
      return true;
    }
    return false;  // no scheme: not an absolute URL
  }

  // The "special authority slashes state".
  bool special_authority_slashes_state(int c) {
    if (c == '/' && remaining_starts_with('/')) {
      state_ = State::special_authority_ignore_slashes;
      ++p_;
    } else {
      // Missing slashes are forgiven for special schemes: both branches lead to the state that
      // skips any number of slashes and backslashes, so "https:h" has the host "h".
      state_ = State::special_authority_ignore_slashes;
      --p_;
    }
    return true;
  }

  // The "path or authority state".
  bool path_or_authority_state(int c) {
    if (c == '/') {
      state_ = State::authority;
    } else {
      state_ = State::path;
      --p_;
    }
    return true;
  }

  // The "special authority ignore slashes state".
  bool special_authority_ignore_slashes_state(int c) {
    if (c != '/' && c != '\\') {
      state_ = State::authority;
      --p_;
    }
    return true;
  }

  // The "authority state".
  bool authority_state(int c) {
    if (c == '@') {
      // An earlier '@' turned out to belong to the user information, so it is put back in encoded
      // form: "a@b@h" gives the user name "a%40b" and the host "h".
      if (at_sign_seen_) buffer_ = "%40" + buffer_;
      at_sign_seen_ = true;
      for (char b : buffer_) {
        // Only the first colon separates user name and password; later ones are encoded as part of
        // the password.
        if (b == ':' && !password_token_seen_) {
          password_token_seen_ = true;
          continue;
        }
        percent_encode_byte(password_token_seen_ ? url_.password : url_.username, static_cast<unsigned char>(b),
                            in_userinfo_set);
      }
      buffer_.clear();
      return true;
    }
    if (c == kEof || c == '/' || c == '?' || c == '#' || (special() && c == '\\')) {
      // Credentials without a host behind them are refused.
      if (at_sign_seen_ && buffer_.empty()) return false;
      // What was gathered since the last '@' is really the host and port, so the parser goes back
      // to read it again. For "u@host/" p_ is 6 at the slash and buffer_ holds 4 bytes; p_ becomes
      // 1, and the loop's increment lands on the 'h' at 2.
      p_ -= static_cast<std::ptrdiff_t>(buffer_.size()) + 1;
      buffer_.clear();
      state_ = State::host;
      return true;
    }
    buffer_ += static_cast<char>(c);
    return true;
  }

  // The "host state".
  bool host_state(int c) {
    // Colons inside brackets belong to an IPv6 address and do not start a port.
    if (c == ':' && !inside_brackets_) {
      if (buffer_.empty()) return false;
      auto host = parse_host(buffer_, !special());
      if (!host) return false;
      url_.host = std::move(*host);
      buffer_.clear();
      state_ = State::port;
      return true;
    }
    if (c == kEof || c == '/' || c == '?' || c == '#' || (special() && c == '\\')) {
      --p_;
      // Special schemes need a host; for others an empty one is stored, which href still writes as
      // "//".
      if (special() && buffer_.empty()) return false;
      auto host = parse_host(buffer_, !special());
      if (!host) return false;
      url_.host = std::move(*host);
      buffer_.clear();
      state_ = State::path_start;
      return true;
    }
    if (c == '[') inside_brackets_ = true;
    if (c == ']') inside_brackets_ = false;
    buffer_ += static_cast<char>(c);
    return true;
  }

  // The "port state".
  bool port_state(int c) {
    if (is_ascii_digit(c)) {
      buffer_ += static_cast<char>(c);
      return true;
    }
    if (c == kEof || c == '/' || c == '?' || c == '#' || (special() && c == '\\')) {
      if (!buffer_.empty()) {
        std::uint32_t port = 0;
        for (char d : buffer_) {
          port = port * 10 + static_cast<std::uint32_t>(d - '0');
          // Checking after each digit means that a long row of digits is refused before port can
          // overflow.
          if (port > 65535) return false;
        }
        // The scheme's default port is dropped, so "https" with :443 and without a port give the
        // same result. A colon with no digits behind it leaves the port unset as well.
        if (default_port(url_.scheme) == port) url_.port.reset();
        else url_.port = static_cast<std::uint16_t>(port);
        buffer_.clear();
      }
      state_ = State::path_start;
      --p_;
      return true;
    }
    return false;
  }

  // The "file state".
  bool file_state(int c) {
    // A file URL has an empty host from the start, not a missing one, so href writes "//" even for
    // "file:/x".
    url_.host = std::string();
    if (c == '/' || c == '\\') {
      state_ = State::file_slash;
    } else {
      state_ = State::path;
      --p_;
    }
    return true;
  }

  // The "file slash state".
  bool file_slash_state(int c) {
    if (c == '/' || c == '\\') {
      state_ = State::file_host;
    } else {
      state_ = State::path;
      --p_;
    }
    return true;
  }

  // The "file host state".
  bool file_host_state(int c) {
    if (c == kEof || c == '/' || c == '\\' || c == '?' || c == '#') {
      --p_;
      if (is_windows_drive_letter(buffer_)) {
        // "file://C:/x": the drive letter is the path's first segment, kept in the buffer.
        state_ = State::path;
      } else if (buffer_.empty()) {
        url_.host = std::string();
        state_ = State::path_start;
      } else {
        auto host = parse_host(buffer_, false);
        if (!host) return false;
        // "localhost" means this machine, just as an empty host does, and both are stored as
        // empty.
        url_.host = *host == "localhost" ? std::string() : std::move(*host);
        buffer_.clear();
        state_ = State::path_start;
      }
      return true;
    }
    buffer_ += static_cast<char>(c);
    return true;
  }

  // The "path start state".
  bool path_start_state(int c) {
    if (special()) {
      state_ = State::path;
      // A character that is not a slash is read again as part of the path. At the end of the text
      // this makes the path state store one empty segment, so a special URL without a path is
      // written with "/".
      if (c != '/' && c != '\\') --p_;
    } else if (c == '?') {
      url_.query = std::string();
      state_ = State::query;
    } else if (c == '#') {
      url_.fragment = std::string();
      state_ = State::fragment;
    } else if (c != kEof) {
      state_ = State::path;
      // For other schemes the path may stay empty: at the end of the text nothing is stored and
      // href adds no slash.
      if (c != '/') --p_;
    }
    return true;
  }

  // The "path state".
  bool path_state(int c) {
    if (c == kEof || is_path_delimiter(c) || c == '?' || c == '#') {
      // Dot segments are resolved as they are met: "/a/../b" leaves just "b". When one comes last,
      // an empty segment is added to keep the final slash, so "/a/.." gives "/" and "/a/." gives
      // "/a/".
      if (is_double_dot(buffer_)) {
        shorten_path();
        if (!is_path_delimiter(c)) url_.path.emplace_back();
      } else if (is_single_dot(buffer_) && !is_path_delimiter(c)) {
        url_.path.emplace_back();
      } else if (!is_single_dot(buffer_)) {
        // The older spelling "C|" is normalised to "C:", but only as the first segment of a file
        // path. The buffer holds exactly two bytes here, so index 1 exists.
        if (url_.scheme == "file" && url_.path.empty() && is_windows_drive_letter(buffer_)) buffer_[1] = ':';
        url_.path.push_back(buffer_);
      }
      buffer_.clear();
      if (c == '?') {
        url_.query = std::string();
        state_ = State::query;
      } else if (c == '#') {
        url_.fragment = std::string();
        state_ = State::fragment;
      }
      return true;
    }
    percent_encode_byte(buffer_, static_cast<unsigned char>(c), in_path_set);
    return true;
  }

  // The "opaque path state".
  bool opaque_path_state(int c) {
    if (c == '?') {
      url_.query = std::string();
      state_ = State::query;
    } else if (c == '#') {
      url_.fragment = std::string();
      state_ = State::fragment;
    } else if (c == ' ') {
      // A space directly before the query or the fragment is encoded; elsewhere in an opaque path
      // it stays a space.
      url_.path[0] += (remaining_starts_with('?') || remaining_starts_with('#')) ? "%20" : " ";
    } else if (c != kEof) {
      percent_encode_byte(url_.path[0], static_cast<unsigned char>(c), in_c0_control_set);
    }
    return true;
  }

  // The "query state".
  bool query_state(int c) {
    // The query is gathered raw and encoded in one go when '#' or the end is reached.
    if (c == kEof || c == '#') {
      *url_.query += special() ? percent_encode(buffer_, in_special_query_set) : percent_encode(buffer_, in_query_set);
      buffer_.clear();
      if (c == '#') {
        url_.fragment = std::string();
        state_ = State::fragment;
      }
    } else {
      buffer_ += static_cast<char>(c);
    }
    return true;
  }

  // The "fragment state".
  bool fragment_state(int c) {
    // No character ends this state, so a further '#' is simply part of the fragment.
    if (c != kEof) percent_encode_byte(*url_.fragment, static_cast<unsigned char>(c), in_fragment_set);
    return true;
  }

  std::string in_;
  // Index of the current byte in in_. Handlers change it to skip a byte or to have one read again.
  std::ptrdiff_t p_ = 0;
  State state_ = State::scheme_start;
  // Bytes of the part being read. It has to be empty when the next part begins, except when
  // file_host_state hands a drive letter on to the path.
  std::string buffer_;
  bool at_sign_seen_ = false;
  bool inside_brackets_ = false;
  bool password_token_seen_ = false;
  ParsedUrl url_;
};

}  // namespace

std::string ParsedUrl::href() const {
  std::string out = scheme + ":";
  if (host) {
    out += "//";
    // A password without a user name is still written, as ":password@".
    if (!username.empty() || !password.empty()) {
      out += username;
      if (!password.empty()) out += ":" + password;
      out += "@";
    }
    out += *host;
    if (port) out += ":" + std::to_string(*port);
  }
  if (has_opaque_path) {
    out += path.empty() ? std::string() : path[0];
  } else {
    if (!host && path.size() > 1 && path[0].empty()) out += "/.";
    for (const auto& segment : path) out += "/" + segment;
  }
  if (query) out += "?" + *query;
  if (fragment) out += "#" + *fragment;
  return out;
}

std::optional<ParsedUrl> parse_absolute_url(std::string_view input) {
  // Leading and trailing C0 controls and spaces go; tabs and line breaks go everywhere.
  while (!input.empty() && static_cast<unsigned char>(input.front()) <= 0x20) input.remove_prefix(1);
  while (!input.empty() && static_cast<unsigned char>(input.back()) <= 0x20) input.remove_suffix(1);
  std::string cleaned;
  for (char c : text::to_valid_utf8(input)) {
    // Removing these before parsing means that a line break inside the scheme or host does not
    // split or end it.
    if (c != '\t' && c != '\n' && c != '\r') cleaned += c;
  }
  return Parser(std::move(cleaned)).run();
}

}  // namespace nestkeep::platform
