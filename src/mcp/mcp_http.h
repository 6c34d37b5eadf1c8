#pragma once
// The HTTP side of the MCP endpoint: one HTTP/1.1 request and one answer per
// connection, with the request checks (path, locality of Host and Origin,
// bearer token, method, content type) before the JSON-RPC body is handled.
#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mcp/mcp_server_state.h"

namespace nestkeep::mcp {

inline constexpr std::size_t kMaxHeadBytes = 1'048'576;
inline constexpr std::size_t kMaxBodyBytes = 1'048'576;
inline constexpr std::size_t kMaxReadPiece = 4'096;  // bytes asked of one read

struct McpHttpHead {
  std::string method;
  std::string path;
  std::map<std::string, std::string> headers;  // lower-cased names, trimmed values; last one wins
  std::size_t content_length = 0;
};

struct McpHttpRequest {
  McpHttpHead head;
  std::string body;
};

struct McpHttpResponse {
  int status = 200;
  std::string reason = "OK";
  std::string content_type = "application/json";
  std::vector<std::pair<std::string, std::string>> extra_headers;
  std::string body;
};

// The bytes of an answer: status line, Content-Type, Content-Length,
// Connection: close, Cache-Control: no-store, X-Content-Type-Options:
// nosniff, the extra headers, an empty line, the body.
std::string http_response_bytes(const McpHttpResponse& response);
// {"error": code}, or the reason phrase when there is no code.
McpHttpResponse json_error_response(int status, const std::string& reason, std::optional<std::string> code = {});

// Parses a head (everything up to and including the first CR LF CR LF). The
// error is a read code: "invalid_headers", "missing_request_line",
// "missing_method", "missing_path", "invalid_header", "request_too_large"
// (a declared content length above the body cap).
std::expected<McpHttpHead, std::string> parse_http_head(std::string_view head);

// Checks that need no body, in order: path "/mcp" (404), Host (403), Origin
// (403), bearer token (401). Nothing when they pass.
std::optional<McpHttpResponse> check_request_access(const McpHttpHead& head, McpServerState& state);
// Checks of the request's kind, after the body is read: POST (405), JSON
// content type (415).
std::optional<McpHttpResponse> check_request_kind(const McpHttpHead& head);

bool is_local_host_header(std::string_view host);
bool is_local_origin(std::string_view origin);

// A source of request bytes: one read of at most `size` bytes before the
// deadline (the platform's socket read, or a script in tests).
enum class PieceEnd { data, closed, timed_out, failed };
struct Piece {
  PieceEnd end = PieceEnd::failed;
  std::size_t count = 0;
};
using PieceReader = std::function<Piece(char* out, std::size_t size, std::chrono::steady_clock::time_point deadline)>;

// Reads a head: reads of at most 4,096 bytes, each within `read_timeout` and
// all before `head_deadline`. The head is cut at kMaxHeadBytes. Bytes read
// beyond the head are left in `rest`. Errors are read codes:
// "request_read_failed" (failed or timed out), "request_incomplete" (closed
// early), "request_too_large", then those of parse_http_head.
struct HeadRead {
  McpHttpHead head;
  std::string rest;
};

// The head of one request collected from pieces as they arrive, for a reader
// that serves many connections at once. Each piece is what one read gave (at
// most 4,096 bytes). Nothing while the head is incomplete; then the head with
// the bytes after it, or a read code: "request_too_large" when 1,048,576
// bytes hold no complete head, then those of parse_http_head.
class HeadAssembler {
 public:
  [[nodiscard]] std::optional<std::expected<HeadRead, std::string>> add(std::string_view piece);
  [[nodiscard]] std::size_t buffered() const { return buffer_.size(); }

 private:
  std::string buffer_;
  std::size_t searched_ = 0;
};
std::expected<HeadRead, std::string> read_http_head(const PieceReader& read, std::chrono::milliseconds read_timeout,
                                                    std::chrono::steady_clock::time_point head_deadline);

// Reads the body on from `rest` until it holds the declared content length
// (bytes beyond it are dropped). Errors as for the head.
std::expected<std::string, std::string> read_http_body(const PieceReader& read, std::string rest, std::size_t length,
                                                       std::chrono::milliseconds read_timeout,
                                                       std::chrono::steady_clock::time_point body_deadline);

}  // namespace nestkeep::mcp
