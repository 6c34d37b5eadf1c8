#pragma once
// The configuration record that the page sends to configure_mcp_server.
#include <expected>
#include <string>

#include "mcp/mcp_server_state.h"

namespace nestkeep::mcp {

// Reads the five required keys (object, or array of values in key order);
// other keys are ignored. The error is the bridge's decoding detail
// ("missing field `enabled`", "invalid type: string \"x\", expected u16").
std::expected<McpConfig, std::string> decode_mcp_config(const Json& value);

// The rules of configure_mcp_server, in their order: "invalid_port",
// "invalid_port_mode", "invalid_logging_mode", "invalid_log_retention".
std::expected<void, std::string> check_mcp_config(const McpConfig& config);

// Whether going from `stored` to `next` needs the listener restarted.
bool mcp_restart_needed(const std::optional<McpConfig>& stored, const McpConfig& next);

}  // namespace nestkeep::mcp
