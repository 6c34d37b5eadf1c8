#pragma once
// The registry of clients that used the tools recently, and the status that
// every MCP command returns.
#include <expected>
#include <string>

#include "mcp/mcp_server_state.h"

namespace nestkeep::mcp {

// Entries unseen for longer than this are pruned.
inline constexpr std::uint64_t kClientIdleMs = 300'000;

// Counts one forwarded request of the client name:version (saturating) and
// prunes idle entries. Skipped silently when the registry cannot be used.
void record_mcp_client(McpServerState& state, const std::string& name, const std::string& version);

// McpServerStatus: {available, running, endpoint, port,
// supportedProtocolVersion, activeClients (most recent first), errorCode}.
std::expected<Json, std::string> build_mcp_server_status(McpServerState& state);

// The client configuration text (pretty JSON, two spaces, members sorted).
std::string mcp_client_configuration_text(const std::string& endpoint, const std::string& token);

std::uint64_t mcp_now_ms(const McpServerState& state);

}  // namespace nestkeep::mcp
