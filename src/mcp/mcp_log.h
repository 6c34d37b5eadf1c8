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
  std::optional<std::uint64_t> count;  // refusals_summarized alone: the refusals it stands for
  bool detailed_only = true;  // false for request_completed alone
};

// Refused connections (a failed access check or an unreadable request) whose
// records are written in full in one second; the rest of that second are
// counted into one `refusals_summarized` record. One day's file is not let
// grow past kMaxMcpLogBytesPerDay: the record that would pass it is replaced
// by one `log_size_capped` record, and nothing more is written that day.
inline constexpr int kFullRefusalRecordsPerSecond = 5;
inline constexpr std::uint64_t kMaxMcpLogBytesPerDay = 16u * 1024 * 1024;

std::string mcp_log_dir();

// For a refused connection: true when its records are written in full,
// false when it is only counted. The first call of a new second writes the
// summary of the one before when it counted any.
bool admit_refused_connection_records(McpServerState& state);
// Writes the summary of the refusals counted and not yet written (at a stop).
void flush_refusal_summary(McpServerState& state);

// Writes the record when the stored configuration's mode asks for it, after
// sweeping files older than the retention. Never fails towards its caller.
void write_mcp_log_record(McpServerState& state, const McpLogRecord& record);

// The line written for a record (compact JSON, members sorted, line feed).
std::string mcp_log_line(const McpLogRecord& record, std::chrono::system_clock::time_point now);

// Deletes every "*.jsonl" entry of `folder` last written more than `days`
// days before `now` (to the nanosecond); other names are never touched.
void sweep_mcp_logs(const std::string& folder, int days, std::chrono::system_clock::time_point now);

}  // namespace nestkeep::mcp
