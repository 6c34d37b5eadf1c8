/*
 * Supplies the base address and client key for requests to the online service, with an environment
 * override for the origin that is ignored unless it has the expected form.
 */
#include "config/service_endpoints.h"

#include <cstdlib>
#include <string_view>

namespace nestkeep::config {
namespace {

constexpr std::string_view kServiceOrigin = "https://api.corvane.software";
constexpr std::string_view kClientKey = "NkDesk176Corvane0Svc";

// An origin only: "https://" and a host with an optional port, nothing after.
bool is_https_origin(std::string_view v) {
  if (!v.starts_with("https://") || v.size() == 8) return false;
  // Slash, "?", "#" and "@" are not accepted, which rules out paths, queries and user names.
  for (char c : v.substr(8)) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
              c == ':' || c == '[' || c == ']';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

std::string service_api_base() {
  std::string_view origin = kServiceOrigin;
  // Read on each call, so a later change of the variable takes effect.
  const char* test_origin = std::getenv("NESTKEEP_TEST_SERVICE_ORIGIN");
  if (test_origin != nullptr && is_https_origin(test_origin)) origin = test_origin;
  return std::string(origin) + "/api";
}

const std::string& service_client_key() {
  static const std::string key(kClientKey);
  return key;
}

}  // namespace nestkeep::config
