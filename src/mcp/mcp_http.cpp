/*
 * Turns raw bytes into a checked HTTP request and builds the text of the reply. read_http_head
 * passes pieces from the caller's reader to a HeadAssembler until the blank line arrives; body
 * bytes that came along are returned with the head and have to be handed to read_http_body as
 * rest, or they are lost. check_request_access and check_request_kind give a finished refusal, or
 * nullopt when the request may go on. Reading and parsing errors are short code strings.
 */
#include "mcp/mcp_http.h"

#include <algorithm>
#include <charconv>

#include "mcp/mcp_token.h"

namespace nestkeep::mcp {
namespace {

constexpr std::size_t kPiece = kMaxReadPiece;

std::string ascii_lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  return s;
}

bool valid_utf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t extra;
    std::uint32_t cp;
    if ((c & 0xE0) == 0xC0) extra = 1, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0) extra = 2, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0) extra = 3, cp = c & 0x07;
    else return false;
    // The sequence must fit in what is left: for the bytes C3 A9, i + extra is 1 and the size 2,
    // so decoding goes on and gives E9; a lone C3 at the end fails.
    if (i + extra >= s.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // Refuses overlong forms such as C0 80, values above 10FFFF and UTF-16 surrogates.
    if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
      return false;
    }
    i += extra + 1;
  }
  return true;
}

// The name must be in lower case, since parse_http_head stores the keys that way.
std::optional<std::string> header(const McpHttpHead& head, const char* name) {
  auto it = head.headers.find(name);
  if (it == head.headers.end()) return std::nullopt;
  return it->second;
}

// Equal to `base`, or `base` followed by a colon and anything.
bool is_base_or_with_port(std::string_view value, std::string_view base) {
  if (value.substr(0, base.size()) != base) return false;
  // The colon test keeps longer names out: localhost:8080 matches localhost, localhost.example
  // does not.
  return value.size() == base.size() || value[base.size()] == ':';
}

std::chrono::steady_clock::time_point read_deadline(std::chrono::milliseconds read_timeout,
                                                    std::chrono::steady_clock::time_point overall) {
  // The read timeout starts anew with each piece while the overall deadline stands, so a sender
  // that trickles bytes still runs into the latter.
  return std::min(std::chrono::steady_clock::now() + read_timeout, overall);
}

}  // namespace

std::string http_response_bytes(const McpHttpResponse& r) {
  std::string out;
  out.reserve(256 + r.body.size());
  out += "HTTP/1.1 " + std::to_string(r.status) + " " + r.reason + "\r\n";
  out += "Content-Type: " + r.content_type + "\r\n";
  out += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
  out += "Connection: close\r\nCache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\n";
  // Names and values go out unescaped, so they must not contain line breaks.
  for (const auto& [name, value] : r.extra_headers) out += name + ": " + value + "\r\n";
  out += "\r\n";
  out += r.body;
  return out;
}

McpHttpResponse json_error_response(int status, const std::string& reason, std::optional<std::string> code) {
  McpHttpResponse r;
  r.status = status;
  r.reason = reason;
  r.body = nlohmann::json{{"error", code ? *code : reason}}.dump();
  return r;
}

std::expected<McpHttpHead, std::string> parse_http_head(std::string_view text) {
  if (!valid_utf8(text)) return std::unexpected("invalid_headers");
  McpHttpHead head;
  std::size_t pos = 0;
  bool first = true;
  // "GET / HTTP/1.1" followed by two line ends has 18 bytes: pos goes 0, 16, 18, 20, and the lines
  // at 16 and 18 are empty and skipped.
  while (pos <= text.size()) {
    std::size_t end = text.find("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 2;
    if (first) {
      first = false;
      if (line.empty()) return std::unexpected("missing_request_line");
      std::vector<std::string_view> tokens;
      std::size_t i = 0;
      while (i < line.size()) {
        while (i < line.size() && is_space(line[i])) ++i;
        std::size_t start = i;
        while (i < line.size() && !is_space(line[i])) ++i;
        if (i > start) tokens.push_back(line.substr(start, i - start));
      }
      if (tokens.empty()) return std::unexpected("missing_method");
      if (tokens.size() < 2) return std::unexpected("missing_path");
      head.method = tokens[0];
      head.path = tokens[1];
      continue;
    }
    if (line.empty()) continue;
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return std::unexpected("invalid_header");
    // A repeated header replaces the earlier value.
    head.headers[ascii_lower(trim(line.substr(0, colon)))] = std::string(trim(line.substr(colon + 1)));
  }
  if (auto length = header(head, "content-length")) {
    std::uint64_t n = 0;
    const char* b = length->data();
    const char* e = b + length->size();
    auto [ptr, ec] = std::from_chars(b, e, n);
    // A number too big for 64 bits is refused here; text that is not a plain number, such as 12x,
    // counts as length 0 on the next line.
    if (ec == std::errc::result_out_of_range && ptr != b) return std::unexpected("request_too_large");
    if (ec != std::errc() || ptr != e) n = 0;
    if (n > kMaxBodyBytes) return std::unexpected("request_too_large");
    head.content_length = static_cast<std::size_t>(n);
  }
  return head;
}

bool is_local_host_header(std::string_view host) {
  const std::string lower = ascii_lower(host);
  return is_base_or_with_port(lower, "localhost") || is_base_or_with_port(lower, "127.0.0.1");
}

bool is_local_origin(std::string_view origin) {
  const std::string lower = ascii_lower(origin);
  for (const char* base :
       {"http://localhost", "https://localhost", "http://127.0.0.1", "https://127.0.0.1", "nestkeep://localhost"}) {
    if (is_base_or_with_port(lower, base)) return true;
  }
  return false;
}

std::optional<McpHttpResponse> check_request_access(const McpHttpHead& head, McpServerState& state) {
  if (head.path != "/mcp") return json_error_response(404, "Not Found");
  auto host = header(head, "host");
  if (!host || host->empty() || !is_local_host_header(*host)) {
    return json_error_response(403, "Forbidden", "invalid_local_origin");
  }
  // Unlike Host, Origin may be absent; it is checked when the client sends it.
  if (auto origin = header(head, "origin"); origin && !is_local_origin(*origin)) {
    return json_error_response(403, "Forbidden", "invalid_local_origin");
  }
  auto authorization = header(head, "authorization");
  constexpr std::string_view kBearer = "Bearer ";
  // The size test comes first because substr(7) throws when the text is shorter than that. Header
  // values are trimmed, so a bare "Bearer " arrives with 6 characters and fails here.
  if (!authorization || authorization->size() <= 6 || std::string_view(*authorization).substr(0, 7) != kBearer ||
      !mcp_token_matches(state, std::string_view(*authorization).substr(7))) {
    auto r = json_error_response(401, "Unauthorized", "unauthorized");
    r.extra_headers.emplace_back("WWW-Authenticate", "Bearer realm=\"Nestkeep MCP\"");
    return r;
  }
  return std::nullopt;
}

std::optional<McpHttpResponse> check_request_kind(const McpHttpHead& head) {
  if (head.method != "POST") return json_error_response(405, "Method Not Allowed");
  auto type = header(head, "content-type");
  // Compares the start of the value, so application/json; charset=utf-8 is accepted.
  if (!type || ascii_lower(*type).rfind("application/json", 0) != 0) {
    return json_error_response(415, "Unsupported Media Type");
  }
  return std::nullopt;
}

std::optional<std::expected<HeadRead, std::string>> HeadAssembler::add(std::string_view piece) {
  if (buffer_.empty()) buffer_.reserve(8'192);
  buffer_.append(piece);
  // The blank line may be split between pieces, so the search steps back 3 bytes: 100 bytes ending
  // in CR LF CR are searched again from 97, where a following LF completes it.
  const std::size_t from = searched_ >= 3 ? searched_ - 3 : 0;
  const std::size_t found = buffer_.find("\r\n\r\n", from);
  // The limit applies to the head alone, so body bytes in the same piece do not count against it.
  // An end found past the limit falls through to the size test below.
  if (found != std::string::npos && found + 4 <= kMaxHeadBytes) {
    auto head = parse_http_head(std::string_view(buffer_).substr(0, found + 4));
    if (!head) return std::unexpected(head.error());
    return HeadRead{std::move(*head), buffer_.substr(found + 4)};
  }
  if (buffer_.size() > kMaxHeadBytes) return std::unexpected("request_too_large");
  searched_ = buffer_.size();
  return std::nullopt;
}

std::expected<HeadRead, std::string> read_http_head(const PieceReader& read, std::chrono::milliseconds read_timeout,
                                                    std::chrono::steady_clock::time_point head_deadline) {
  HeadAssembler assembler;
  char piece[kPiece];
  for (;;) {
    const Piece got = read(piece, kPiece, read_deadline(read_timeout, head_deadline));
    if (got.end == PieceEnd::closed) return std::unexpected("request_incomplete");
    if (got.end != PieceEnd::data) return std::unexpected("request_read_failed");
    // An empty result means more bytes are needed; a head or an error ends the loop.
    if (auto decided = assembler.add(std::string_view(piece, got.count))) return std::move(*decided);
  }
}

std::expected<std::string, std::string> read_http_body(const PieceReader& read, std::string rest, std::size_t length,
                                                       std::chrono::milliseconds read_timeout,
                                                       std::chrono::steady_clock::time_point body_deadline) {
  std::string body = std::move(rest);
  // Bytes beyond length are dropped, and a length of 0 returns without reading.
  if (body.size() >= length) {
    body.resize(length);
    return body;
  }
  body.reserve(length);
  while (body.size() < length) {
    const std::size_t used = body.size();
    const std::size_t want = std::min(kPiece, length - used);
    // The string is widened to give the reader room, then cut back to what arrived. With length 10
    // and 4 bytes in rest, want is 6; after a read of 3 it is 3, so nothing past the body is
    // requested.
    body.resize(used + want);
    const Piece piece = read(body.data() + used, want, read_deadline(read_timeout, body_deadline));
    body.resize(used + piece.count);
    if (piece.end == PieceEnd::closed) return std::unexpected("request_incomplete");
    if (piece.end != PieceEnd::data) return std::unexpected("request_read_failed");
  }
  return body;
}

}  // namespace nestkeep::mcp
