/*
 * Copies the API base and client key from the application configuration into one value.
 */
#include "local_ai/service_config.h"

#include "config/service_endpoints.h"

namespace nestkeep::local_ai {

MakerService configured_maker_service() {
  return MakerService{config::service_api_base(), config::service_client_key()};
}

}  // namespace nestkeep::local_ai
