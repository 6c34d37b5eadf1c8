/*
 * Declares the functions that the command table calls, with the server state passed in by
 * reference rather than reached through a global.
 */
#pragma once
// Bodies of the MCP server commands.
#include <string>

#include "mcp/mcp_server_state.h"
#include "bridge/app_handle.h"
#include "bridge/command_result.h"
#include "bridge/opaque_record.h"

namespace nestkeep::mcp {
// Inline gives the array one address across source files, so McpNativeConfig is the same type in
// each of them.
inline constexpr char kMcpNativeConfigName[] = "McpNativeConfig";
using McpNativeConfig = bridge::OpaqueRecord<kMcpNativeConfigName>;

CommandResult configure_mcp_server(bridge::AppHandle& app, const McpNativeConfig& config, McpServerState& state);
CommandResult get_mcp_server_status(McpServerState& state);
CommandResult get_mcp_client_configuration(McpServerState& state);
CommandResult renew_mcp_access_token(McpServerState& state);
CommandResult revoke_mcp_connections(McpServerState& state);
CommandResult complete_mcp_request(const std::string& request_key, const Json& response, McpServerState& state);
}  // namespace nestkeep::mcp
