#pragma once
// The MCP log: one compact JSON object per line, one file per local day in
// <application folder>/mcp-logs, kept for the configured number of days. It
// holds metadata only (ids, method and client names, statuses, result codes,
// durations), never headers, tokens, arguments or results.
#include <chrono>
#include <optional>
#include <string>

#include "mcp/mcp_server_state.h"

namespace nestkeep::mcp {

struct McpLogRecord {
  std::string event;
  std::optional<std::string> connection_id;
  std::optional<std::string> correlation_id;
  std::optional<std::string> method;
  std::optional<std::string> client;
  std::optional<int> http_status;
  std::string technical_result;
  std::optional<std::chrono::nanoseconds> duration;
  bool detailed_only = true;  // false for request_completed alone
};

std::string mcp_log_dir();

// Writes the record when the stored configuration's mode asks for it, after
// sweeping files older than the retention. Never fails towards its caller.
void write_mcp_log_record(McpServerState& state, const McpLogRecord& record);

// The line written for a record (compact JSON, members sorted, line feed).
std::string mcp_log_line(const McpLogRecord& record, std::chrono::system_clock::time_point now);

// Deletes every "*.jsonl" entry of `folder` last written more than `days`
// days before `now` (to the nanosecond); other names are never touched.
void sweep_mcp_logs(const std::string& folder, int days, std::chrono::system_clock::time_point now);

}  // namespace nestkeep::mcp
