// Placeholders until the MCP endpoint lands.
#include "mcp/mcp_commands.h"

namespace nestkeep::mcp {
// These bodies ignore their arguments and return kNotImplemented as the error. They have the same
// signatures as those in mcp_commands.cpp, so a program can link one of the two files but not
// both.
CommandResult configure_mcp_server(bridge::AppHandle&, const McpNativeConfig&, McpServerState&) { return std::unexpected(kNotImplemented); }
CommandResult get_mcp_server_status(McpServerState&) { return std::unexpected(kNotImplemented); }
CommandResult get_mcp_client_configuration(McpServerState&) { return std::unexpected(kNotImplemented); }
CommandResult renew_mcp_access_token(McpServerState&) { return std::unexpected(kNotImplemented); }
CommandResult revoke_mcp_connections(McpServerState&) { return std::unexpected(kNotImplemented); }
CommandResult complete_mcp_request(const std::string&, const Json&, McpServerState&) { return std::unexpected(kNotImplemented); }
}  // namespace nestkeep::mcp
