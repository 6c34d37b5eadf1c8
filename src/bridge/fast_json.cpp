#include "bridge/fast_json.h"
#include "text/utf8.h"

#include <simdjson.h>

#include <cstdint>
#include <cstring>
#include <optional>

namespace nestkeep::bridge {
namespace {

// Large texts go through simdjson; small ones through the nlohmann reader,
// whose behaviour the bridge's decoders are written against.
constexpr std::size_t kFastParseThreshold = 256 * 1024;

bool convert(simdjson::dom::element e, Json& out) {
  using simdjson::dom::element_type;
  switch (e.type()) {
    case element_type::ARRAY: {
      out = Json::array();
      simdjson::dom::array items = e.get_array().value_unsafe();
      for (simdjson::dom::element item : items) {
        Json child;
        if (!convert(item, child)) return false;
        out.push_back(std::move(child));
      }
      return true;
    }
    case element_type::OBJECT: {
      out = Json::object();
      simdjson::dom::object fields = e.get_object().value_unsafe();
      for (auto field : fields) {
        Json child;
        if (!convert(field.value, child)) return false;
        out[std::string(field.key)] = std::move(child);  // a repeated name keeps the last value
      }
      return true;
    }
    case element_type::INT64: {
      std::int64_t v = e.get_int64().value_unsafe();
      if (v >= 0) out = static_cast<std::uint64_t>(v);
      else out = v;
      return true;
    }
    case element_type::UINT64: out = e.get_uint64().value_unsafe(); return true;
    case element_type::DOUBLE: {
      double d = e.get_double().value_unsafe();
      if (d == 0.0 && std::signbit(d)) return false;  // "-0": leave the exact reading to nlohmann
      out = d;
      return true;
    }
    case element_type::STRING: out = std::string(e.get_string().value_unsafe()); return true;
    case element_type::BOOL: out = e.get_bool().value_unsafe(); return true;
    case element_type::NULL_VALUE: out = nullptr; return true;
  }
  return false;
}

constexpr char kHex[] = "0123456789abcdef";

// True when none of the eight bytes at `p` needs attention: each is ASCII,
// not a control character, not '"' and not '\\' (a test on the word at once;
// each term is non-zero in a byte's top bit exactly when that byte matches).
bool plain_word(const unsigned char* p) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull, kTop = kOnes * 0x80;
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  const std::uint64_t control = (w - kOnes * 0x20) & ~w;
  const std::uint64_t q = w ^ (kOnes * '"'), quote = (q - kOnes) & ~q;
  const std::uint64_t b = w ^ (kOnes * '\\'), backslash = (b - kOnes) & ~b;
  return ((w | control | quote | backslash) & kTop) == 0;
}

void append_string(std::string& out, std::string_view s) {
  // Room for the plain text at once (a long text is mostly plain).
  if (s.size() > 4096) out.reserve(out.size() + s.size() + 2);
  out.push_back('"');
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  std::size_t n = s.size(), i = 0, run = 0;
  auto flush = [&] {
    if (run < i) out.append(s.data() + run, i - run);
  };
  while (i < n) {
    while (i + 8 <= n && plain_word(p + i)) i += 8;
    if (i >= n) break;
    unsigned char c = p[i];
    if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
      ++i;
      continue;
    }
    if (c >= 0x80) {
      // A well-formed UTF-8 sequence is copied as it is; an ill-formed
      // subpart becomes one U+FFFD.
      const text::Utf8Sequence sequence = text::next_utf8_sequence(s.substr(i));
      if (sequence.valid) {
        i += sequence.length;
        continue;
      }
      flush();
      out += text::kReplacementCharacter;
      i += sequence.length;
      run = i;
      continue;
    }
    flush();
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        out += "\\u00";
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 15]);
    }
    ++i;
    run = i;
  }
  flush();
  out.push_back('"');
}

void append_value(std::string& out, const Json& v) {
  switch (v.type()) {
    case Json::value_t::object: {
      out.push_back('{');
      bool first = true;
      for (auto it = v.begin(); it != v.end(); ++it) {
        if (!first) out.push_back(',');
        first = false;
        append_string(out, it.key());
        out.push_back(':');
        append_value(out, it.value());
      }
      out.push_back('}');
      return;
    }
    case Json::value_t::array: {
      out.push_back('[');
      bool first = true;
      for (const Json& item : v) {
        if (!first) out.push_back(',');
        first = false;
        append_value(out, item);
      }
      out.push_back(']');
      return;
    }
    case Json::value_t::string: append_string(out, v.get_ref<const std::string&>()); return;
    default: out += v.dump(-1, ' ', false, Json::error_handler_t::replace); return;
  }
}

}  // namespace

namespace {

static_assert(kJsonPayloadPadding >= simdjson::SIMDJSON_PADDING);

// A large text through simdjson (which reads it in place when it has room
// for the padding, and copies it otherwise); nothing when that reader
// declines it, so that the nlohmann reader gives the exact answer.
std::optional<Json> parse_fast(const std::string* whole, std::string_view text) {
  if (text.size() < kFastParseThreshold) return std::nullopt;
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  const auto parsed = whole != nullptr ? parser.parse(*whole) : parser.parse(text.data(), text.size());
  if (parsed.get(root) != simdjson::SUCCESS) return std::nullopt;
  Json out;
  if (!convert(root, out)) return std::nullopt;
  return out;
}

}  // namespace

Json parse_json_payload(std::string_view text) {
  if (auto fast = parse_fast(nullptr, text)) return std::move(*fast);
  return Json::parse(text, nullptr, /*allow_exceptions=*/false);
}

Json parse_json_payload(const std::string& text) {
  if (auto fast = parse_fast(&text, text)) return std::move(*fast);
  return Json::parse(text, nullptr, /*allow_exceptions=*/false);
}

std::string dump_json_compact(const Json& value) {
  std::string out;
  append_value(out, value);
  return out;
}

}  // namespace nestkeep::bridge
