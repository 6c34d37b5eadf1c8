#pragma once
// Shared state of the local MCP endpoint: one instance per process, shared by
// the command bodies, the accept-loop thread and every connection thread.
// Each member has its own lock, held only for the read or change at hand; the
// status snapshot alone holds three at once (server, clients, last start
// error, in that order).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "bridge/json.h"

namespace nestkeep::mcp {

// The `mcp` block of the settings as configure_mcp_server accepts it.
struct McpConfig {
  bool enabled = false;
  std::string port_mode;  // "fixed" or "automatic"
  std::uint16_t fixed_port = 0;
  std::string logging;  // "disabled", "metadata" or "detailed"
  std::uint8_t log_retention_days = 1;
  bool operator==(const McpConfig&) const = default;
};

struct McpClientEntry {
  std::string id;  // name ":" version
  std::string name;
  std::string version;
  std::uint64_t last_seen_at_ms = 0;
  std::uint64_t request_count = 0;
};

// Room for the page's one answer to a forwarded request. Emptying the pending
// map marks it dropped, which wakes the waiting connection at once.
struct ReplySlot {
  std::mutex mutex;
  std::condition_variable ready;
  std::optional<Json> reply;
  bool dropped = false;    // released by a stop or restart
  bool abandoned = false;  // the waiting side gave up (time-out)
};

struct McpRunningServer {
  std::shared_ptr<std::atomic<bool>> stop_flag;
  std::thread accept_thread;
  std::uint16_t bound_port = 0;
  std::uint64_t generation = 0;  // tells this listener apart from a later one
};

// Limits of the transport. Tests shorten the waits; the values below are the
// application's.
struct McpTimings {
  std::chrono::milliseconds read_timeout{5'000};    // between two pieces of a request
  std::chrono::milliseconds head_deadline{10'000};  // whole request head
  std::chrono::milliseconds body_deadline{30'000};  // whole body, from the end of the head
  std::chrono::milliseconds write_timeout{35'000};
  std::chrono::milliseconds refusal_write_timeout{1'000};  // the short answer to a refused request
  std::chrono::milliseconds drain_timeout{250};             // reading what a client sends after its answer, in all
  std::chrono::milliseconds forward_timeout{30'000};  // wait for the page's answer
  std::chrono::milliseconds accept_poll{25};
  int max_connections = 64;  // workers serving requests that passed the access checks; more wait their turn
};

// Bounds of the MCP log: refused connections are logged in full only while
// they are few (the rest counted into one summary record a second), and one
// day's file stops growing at a size cap.
struct McpLogLimits {
  std::mutex mutex;
  std::chrono::steady_clock::time_point refusal_window{};
  int refusals_logged = 0;          // in the current window
  std::uint64_t refusals_counted = 0;  // beyond those, in the current window
  std::string day;                  // the local date of the file last written
  std::uint64_t day_bytes = 0;      // its size as far as this process knows
  bool day_capped = false;
};

struct McpServerState : std::enable_shared_from_this<McpServerState> {
  std::mutex config_mutex;
  std::optional<McpConfig> stored_config;

  std::mutex token_mutex;
  std::string access_token;  // never emptied once set; never logged

  std::mutex start_error_mutex;
  std::optional<std::string> last_start_error;

  std::mutex server_mutex;
  std::optional<McpRunningServer> server;

  std::mutex pending_mutex;
  std::map<std::string, std::shared_ptr<ReplySlot>> pending_requests;

  std::mutex clients_mutex;
  std::map<std::string, McpClientEntry> clients;

  std::atomic<std::uint64_t> next_connection_number{1};
  std::atomic<std::uint64_t> next_request_number{1};
  std::atomic<std::uint64_t> next_generation{1};
  std::atomic<int> open_connections{0};

  McpLogLimits log_limits;

  McpTimings timings;
  // Milliseconds since 1970-01-01 UTC; replaceable by tests.
  std::function<std::uint64_t()> now_ms;
};

// Nothing configured, nothing started.
std::shared_ptr<McpServerState> new_mcp_server_state();

// The protocol versions the endpoint speaks.
inline constexpr char kLatestProtocolVersion[] = "2026-07-28";
inline constexpr char kFallbackProtocolVersion[] = "2025-11-25";
// The name of the event that carries a forwarded request to the page.
inline constexpr char kMcpRequestEvent[] = "nestkeep://mcp-request";

}  // namespace nestkeep::mcp
