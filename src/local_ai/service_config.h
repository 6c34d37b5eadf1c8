#pragma once
// Where the pack catalog is asked, and the client key it expects.
#include <string>

namespace nestkeep::local_ai {

struct MakerService {
  // The service's API base: an https origin followed by "/api".
  std::string api_base;
  // 20 ASCII letters and digits, sent in X-Nestkeep.
  std::string client_key;
};

// The application's configured service (config/service_endpoints.h).
MakerService configured_maker_service();

}  // namespace nestkeep::local_ai
