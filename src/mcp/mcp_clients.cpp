/*
 * Counts requests per client name and version, drops clients that went quiet, and reports the rest
 * with the server's state as one JSON value. Idle entries are removed when a request is counted or
 * a status is built, not by a timer. Building a status holds three mutexes at once, taken in the
 * order server, clients, start error; code that takes more than one of them must keep that order
 * or risk a deadlock.
 */
#include "mcp/mcp_clients.h"

#include <algorithm>
#include <vector>

namespace nestkeep::mcp {
namespace {

// The caller must hold clients_mutex. A client seen at 100000 stays at 400000, where its age is
// exactly 300000, and goes at 400001. Callers read now before they lock, so another thread may
// have stored a later time; that counts as age 0, where unsigned subtraction would wrap and remove
// the entry.
void prune(std::map<std::string, McpClientEntry>& clients, std::uint64_t now) {
  std::erase_if(clients, [now](const auto& item) {
    const std::uint64_t seen = item.second.last_seen_at_ms;
    const std::uint64_t age = now > seen ? now - seen : 0;
    return age > kClientIdleMs;
  });
}

}  // namespace

std::uint64_t mcp_now_ms(const McpServerState& state) {
  // A clock set in the state takes precedence over the system clock.
  if (state.now_ms) return state.now_ms();
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count();
  return ms < 0 ? 0 : static_cast<std::uint64_t>(ms);
}

void record_mcp_client(McpServerState& state, const std::string& name, const std::string& version) {
  const std::uint64_t now = mcp_now_ms(state);
  std::string id = name + ":" + version;
  std::lock_guard lock(state.clients_mutex);
  auto [it, inserted] = state.clients.try_emplace(id);
  // A new entry starts at 0 because the increment below runs for new and known clients alike, so
  // the first request gives 1.
  if (inserted) it->second = McpClientEntry{id, name, version, now, 0};
  it->second.last_seen_at_ms = now;
  if (it->second.request_count != std::numeric_limits<std::uint64_t>::max()) ++it->second.request_count;
  prune(state.clients, now);
}

std::expected<Json, std::string> build_mcp_server_status(McpServerState& state) {
  const std::uint64_t now = mcp_now_ms(state);
  std::lock_guard server_lock(state.server_mutex);
  std::optional<std::uint16_t> port;
  if (state.server) port = state.server->bound_port;
  std::lock_guard clients_lock(state.clients_mutex);
  prune(state.clients, now);
  std::vector<McpClientEntry> entries;
  entries.reserve(state.clients.size());
  for (const auto& [id, entry] : state.clients) entries.push_back(entry);
  // Clients with equal times keep the map's order by id.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const McpClientEntry& a, const McpClientEntry& b) { return a.last_seen_at_ms > b.last_seen_at_ms; });
  std::lock_guard error_lock(state.start_error_mutex);
  Json clients = Json::array();
  for (const auto& e : entries) {
    clients.push_back(Json{{"id", e.id},
                           {"name", e.name},
                           {"version", e.version},
                           {"lastSeenAtMs", e.last_seen_at_ms},
                           {"requestCount", e.request_count}});
  }
  Json status;
  status["available"] = true;
  status["running"] = port.has_value();
  status["endpoint"] = port ? Json("http://127.0.0.1:" + std::to_string(*port) + "/mcp") : Json(nullptr);
  status["port"] = port ? Json(*port) : Json(nullptr);
  status["supportedProtocolVersion"] = kLatestProtocolVersion;
  status["activeClients"] = std::move(clients);
  status["errorCode"] = state.last_start_error ? Json(*state.last_start_error) : Json(nullptr);
  return status;
}

std::string mcp_client_configuration_text(const std::string& endpoint, const std::string& token) {
  // nlohmann::json keeps members sorted, as the configuration's text wants.
  nlohmann::json config;
  config["mcpServers"]["nestkeep"]["headers"]["Authorization"] = "Bearer " + token;
  config["mcpServers"]["nestkeep"]["type"] = "http";
  config["mcpServers"]["nestkeep"]["url"] = endpoint;
  return config.dump(2);
}

}  // namespace nestkeep::mcp
