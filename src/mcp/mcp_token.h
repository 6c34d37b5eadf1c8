#pragma once
// The bearer token that outside clients present, kept in memory and in the
// file "mcp-access-token" of the application folder (mode 0600 in a 0700
// folder). The token never appears in a log, a status or an error text.
#include <expected>
#include <string>

#include "mcp/mcp_server_state.h"

namespace nestkeep::mcp {

// <application folder>/mcp-access-token.
std::string mcp_token_path();

// Replaces the file's content with exactly the token; the error is the
// operating system's message.
std::expected<void, std::string> write_mcp_token_file(const std::string& token);

// 32 secure random bytes in base64url without padding (43 characters);
// "token_generation_failed" when the random source fails.
std::expected<std::string, std::string> generate_mcp_token();

// Loads the stored token (trimmed, at least 32 bytes, valid UTF-8) or makes a
// new one, writes it back and keeps it in the state. Run while the state has
// no token yet.
std::expected<void, std::string> ensure_mcp_access_token(McpServerState& state);

// Whether `presented` equals the state's token, compared in constant time.
bool mcp_token_matches(McpServerState& state, std::string_view presented);

}  // namespace nestkeep::mcp
