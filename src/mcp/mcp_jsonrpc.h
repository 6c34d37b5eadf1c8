#pragma once
// JSON-RPC 2.0 over the endpoint: initialize, ping and server/discover are
// answered here; tools/list and tools/call are forwarded to the page as the
// event "nestkeep://mcp-request" and wait for complete_mcp_request.
#include <chrono>
#include <string>
#include <utility>

#include "mcp/mcp_http.h"
#include "mcp/mcp_server_state.h"
#include "bridge/app_handle.h"

namespace nestkeep::mcp {

struct McpConnectionIds {
  std::string connection_id;  // "connection-N"
  std::string request_key;    // "request-N"
  std::chrono::steady_clock::time_point opened;
};

// The answer to one checked request.
McpHttpResponse handle_mcp_jsonrpc(const McpHttpRequest& request, bridge::AppHandle& app, McpServerState& state,
                                   const McpConnectionIds& ids);

// (name, version) of the client description in params._meta
// ["io.modelcontextprotocol/clientInfo"], else params.clientInfo; name
// "MCP client" when absent, cut to 80 characters; version cut to 40.
std::pair<std::string, std::string> read_mcp_client_info(const nlohmann::json& request);

// Hands the page's answer to the waiting request; "mcp_request_expired" when
// nothing waits under the key any more.
std::expected<void, std::string> complete_pending_request(McpServerState& state, const std::string& request_key,
                                                          const Json& response);

// Releases every waiting request at once (they answer as timed out).
void release_pending_requests(McpServerState& state);

// The first `limit` characters (code points) of a UTF-8 text.
std::string first_characters(const std::string& text, std::size_t limit);

}  // namespace nestkeep::mcp
