#pragma once
// Where the maker's online service lives and how the application names itself
// to it. Every request to the service (market data, problem reports, the
// model-pack catalog) starts from `service_api_base` and carries
// `service_client_key` in the header `X-Nestkeep`.
#include <string>

namespace nestkeep::config {

// The service's API base: an https origin followed by "/api", no trailing
// slash. Tests replace the origin with NESTKEEP_TEST_SERVICE_ORIGIN (an https
// origin of a stand-in on 127.0.0.1); the application never sets it.
std::string service_api_base();

// The client key: 20 ASCII letters and digits.
const std::string& service_client_key();

// The product name sent as the User-Agent of every request to the service.
inline constexpr const char* kServiceUserAgent = "Nestkeep";

}  // namespace nestkeep::config
