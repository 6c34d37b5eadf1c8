#pragma once
// Percent-encoding (RFC 3986 section 2.1) of the values every outside client
// inserts into a request path or query: each byte outside the unreserved set
// of section 2.3 (ALPHA, DIGIT, "-", ".", "_", "~") becomes "%" and two
// upper-case hex digits, "%" itself included, so that no inserted value can
// add a query member, a path segment or an escape the service would decode.
#include <optional>
#include <string>
#include <string_view>

namespace nestkeep::text {

// One query value or one path segment.
[[nodiscard]] std::string percent_encode(std::string_view value);

// A relative path of "/"-separated segments ("licenses/Apache License.txt"):
// each segment encoded as above, the "/" between them kept. Nothing when the
// path is empty or a segment is empty, "." or "..".
[[nodiscard]] std::optional<std::string> percent_encode_path(std::string_view path);

}  // namespace nestkeep::text
