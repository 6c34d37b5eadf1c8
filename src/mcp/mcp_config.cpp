/*
 * Decodes the page's MCP configuration, checks its values and tells whether a change needs a
 * restart. Decoding settles only shape and number range, so a decoded config can still hold a port
 * mode or retention that check_mcp_config refuses. The first problem found ends the work and comes
 * back as text; nothing is stored here.
 */
#include "mcp/mcp_config.h"

#include <array>
#include <limits>

#include "bridge/command_args.h"

namespace nestkeep::mcp {
namespace {

// The position of a key is also its index in fields and in the array form, so reordering this list
// would change what the decoded values mean.
constexpr std::array<const char*, 5> kKeys = {"enabled", "portMode", "fixedPort", "logging", "logRetentionDays"};

template <class T>
std::expected<T, std::string> decode_small_unsigned(const Json& v, const char* name) {
  // A number such as 5.0 is refused as a wrong type, an integer outside the range as a wrong
  // value: for u16, 65535 passes, 65536 and -1 do not.
  if (!v.is_number_integer()) return std::unexpected(bridge::invalid_type(v, name));
  if (v.is_number_unsigned()) {
    if (v.get<std::uint64_t>() > std::numeric_limits<T>::max()) return std::unexpected(bridge::invalid_value(v, name));
    return static_cast<T>(v.get<std::uint64_t>());
  }
  const std::int64_t n = v.get<std::int64_t>();
  if (n < 0 || static_cast<std::uint64_t>(n) > std::numeric_limits<T>::max()) {
    return std::unexpected(bridge::invalid_value(v, name));
  }
  return static_cast<T>(n);
}

}  // namespace

std::expected<McpConfig, std::string> decode_mcp_config(const Json& value) {
  std::array<const Json*, 5> fields{};
  if (value.is_object()) {
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
      auto it = value.find(kKeys[i]);
      if (it == value.end()) return std::unexpected(std::string("missing field `") + kKeys[i] + "`");
      fields[i] = &*it;
    }
  } else if (value.is_array()) {
    // Elements after the fifth are ignored, as unknown keys are in the object form.
    if (value.size() < kKeys.size()) {
      return std::unexpected("invalid length " + std::to_string(value.size()) + ", expected struct McpNativeConfig with 5 elements");
    }
    for (std::size_t i = 0; i < kKeys.size(); ++i) fields[i] = &value[i];
  } else {
    return std::unexpected(bridge::invalid_type(value, "struct McpNativeConfig"));
  }
  McpConfig config;
  // The five values are known to be present by now, so a missing key is reported before a wrong
  // type in another one.
  auto enabled = bridge::decode_bool(*fields[0]);
  if (!enabled) return std::unexpected(enabled.error());
  auto mode = bridge::decode_string(*fields[1]);
  if (!mode) return std::unexpected(mode.error());
  auto port = decode_small_unsigned<std::uint16_t>(*fields[2], "u16");
  if (!port) return std::unexpected(port.error());
  auto logging = bridge::decode_string(*fields[3]);
  if (!logging) return std::unexpected(logging.error());
  auto days = decode_small_unsigned<std::uint8_t>(*fields[4], "u8");
  if (!days) return std::unexpected(days.error());
  config.enabled = *enabled;
  config.port_mode = std::move(*mode);
  config.fixed_port = *port;
  config.logging = std::move(*logging);
  config.log_retention_days = *days;
  return config;
}

std::expected<void, std::string> check_mcp_config(const McpConfig& config) {
  if (config.port_mode == "fixed") {
    // The port is looked at in fixed mode only, so 0 is accepted with automatic.
    if (config.fixed_port < 1024) return std::unexpected("invalid_port");
  } else if (config.port_mode != "automatic") {
    return std::unexpected("invalid_port_mode");
  }
  if (config.logging != "disabled" && config.logging != "metadata" && config.logging != "detailed") {
    return std::unexpected("invalid_logging_mode");
  }
  if (config.log_retention_days == 0 || config.log_retention_days > 7) return std::unexpected("invalid_log_retention");
  return {};
}

bool mcp_restart_needed(const std::optional<McpConfig>& stored, const McpConfig& next) {
  if (!stored) return true;
  if (stored->enabled != next.enabled || stored->port_mode != next.port_mode) return true;
  // The modes are equal here, and the port matters when they are fixed: automatic with 5000 to
  // automatic with 6000 gives false. A change of logging or retention alone gives false too.
  return stored->port_mode == "fixed" && next.port_mode == "fixed" && stored->fixed_port != next.fixed_port;
}

}  // namespace nestkeep::mcp
