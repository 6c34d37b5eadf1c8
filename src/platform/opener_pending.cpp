// Placeholder until the external-link opener lands.
#include "platform/opener.h"

namespace nestkeep::platform {
std::expected<void, std::string> open_with_default_handler(const std::string&) {
  return std::unexpected(std::string("NOT_IMPLEMENTED"));
}
}  // namespace nestkeep::platform
