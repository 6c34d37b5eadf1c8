#pragma once
// Parsing of absolute URLs by the rules browsers follow (the WHATWG URL
// Standard, without a base URL), so that an address is judged and opened the
// way the page itself would read it: leading and trailing controls and blanks
// are dropped, tabs and line breaks removed, the scheme and host lower-cased,
// international host names converted to their ASCII form, numeric hosts
// normalised, dot segments resolved and unsafe characters percent-encoded.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nestkeep::platform {

struct ParsedUrl {
  std::string scheme;  // lower case, without the colon
  std::string username;
  std::string password;
  // The serialised host: a domain, an IPv4 address in dotted form, an IPv6
  // address in brackets, an opaque host, or empty (a file URL). Absent when
  // the URL has no authority.
  std::optional<std::string> host;
  std::optional<std::uint16_t> port;  // absent when it is the scheme's default
  bool has_opaque_path = false;
  std::vector<std::string> path;  // segments; one element holding the whole path when opaque
  std::optional<std::string> query;
  std::optional<std::string> fragment;

  // The URL's serialisation (plain ASCII).
  std::string href() const;
};

// The URL, or nothing when the text is not an absolute URL.
std::optional<ParsedUrl> parse_absolute_url(std::string_view input);

}  // namespace nestkeep::platform
