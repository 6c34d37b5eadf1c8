#include "mcp/mcp_server.h"

#include <deque>

#include "mcp/mcp_clients.h"
#include "mcp/mcp_config.h"
#include "mcp/mcp_http.h"
#include "mcp/mcp_jsonrpc.h"
#include "mcp/mcp_log.h"
#include "mcp/mcp_token.h"
#include "platform/loopback_listener.h"
#include "text/bounded_json.h"

namespace nestkeep::mcp {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kBacklog = 128;

void log_server_event(McpServerState& state, const char* event, const std::string& result,
                      std::optional<int> status = {}) {
  write_mcp_log_record(state, McpLogRecord{.event = event, .http_status = status, .technical_result = result});
}

// Counts a connection thread for the life of the object.
class ConnectionSlot {
 public:
  explicit ConnectionSlot(McpServerState& state) : state_(state) {}
  ~ConnectionSlot() { state_.open_connections.fetch_sub(1); }
  ConnectionSlot(const ConnectionSlot&) = delete;
  ConnectionSlot& operator=(const ConnectionSlot&) = delete;

 private:
  McpServerState& state_;
};

// A fatal accept error: the listener is gone, so the state must not say
// running. Takes out the record of this listener (not of a later one).
void drop_failed_listener(McpServerState& state, std::uint64_t generation) {
  std::optional<McpRunningServer> gone;
  {
    std::lock_guard lock(state.server_mutex);
    if (state.server && state.server->generation == generation) {
      gone = std::move(state.server);
      state.server.reset();
    }
  }
  if (!gone) return;
  // This runs on the accept thread itself, which cannot join itself.
  if (gone->accept_thread.joinable()) gone->accept_thread.detach();
  release_pending_requests(state);
  {
    std::lock_guard lock(state.clients_mutex);
    state.clients.clear();
  }
  std::lock_guard lock(state.start_error_mutex);
  state.last_start_error = "server_start_failed";
}

// Connections waiting for a worker, and the workers of one listener. A worker
// serves one connection at a time and stays for the next one, so a busy
// client does not pay for a new thread per request; more workers are started
// while every one is busy, up to the connection cap.
struct ConnectionQueue {
  std::mutex mutex;
  std::condition_variable ready;
  std::deque<platform::UniqueFd> waiting;
  int idle = 0;
  int workers = 0;
  bool stopping = false;
};

void connection_worker(bridge::AppHandle& app, std::shared_ptr<ConnectionQueue> queue,
                       std::shared_ptr<McpServerState> state) {
  for (;;) {
    platform::UniqueFd fd;
    {
      std::unique_lock lock(queue->mutex);
      ++queue->idle;
      queue->ready.wait(lock, [&] { return queue->stopping || !queue->waiting.empty(); });
      --queue->idle;
      if (queue->waiting.empty()) {
        --queue->workers;
        return;
      }
      fd = std::move(queue->waiting.front());
      queue->waiting.pop_front();
    }
    ConnectionSlot slot(*state);
    handle_mcp_connection(std::move(fd), app, state);
  }
}

// Queues an accepted connection, starting a worker when none is idle. False
// when no worker could be started (the connection is then dropped).
bool hand_over(bridge::AppHandle& app, const std::shared_ptr<ConnectionQueue>& queue,
               const std::shared_ptr<McpServerState>& state, platform::UniqueFd fd) {
  std::lock_guard lock(queue->mutex);
  if (queue->idle <= static_cast<int>(queue->waiting.size())) {
    try {
      std::thread(connection_worker, std::ref(app), queue, state).detach();
      ++queue->workers;
    } catch (...) {
      if (queue->workers == 0) return false;
    }
  }
  queue->waiting.push_back(std::move(fd));
  queue->ready.notify_one();
  return true;
}

void mcp_accept_loop(bridge::AppHandle& app, platform::UniqueFd listener, std::shared_ptr<std::atomic<bool>> stop,
                     std::shared_ptr<McpServerState> state, std::uint64_t generation) {
  auto queue = std::make_shared<ConnectionQueue>();
  auto finish = [&] {
    std::lock_guard lock(queue->mutex);
    queue->stopping = true;
    // Connections still waiting for a worker are closed unanswered.
    state->open_connections.fetch_sub(static_cast<int>(queue->waiting.size()));
    queue->waiting.clear();
    queue->ready.notify_all();
  };
  while (!stop->load()) {
    if (state->open_connections.load() >= state->timings.max_connections) {
      // Further clients wait in the backlog until a connection ends.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    bool accepted = false;
    auto connection = platform::accept_within(listener.get(), state->timings.accept_poll, accepted);
    if (!connection) {
      if (platform::is_transient_accept_error(connection.error().error_number)) {
        std::this_thread::sleep_for(state->timings.accept_poll);
        continue;
      }
      log_server_event(*state, "accept_error", "accept_failed");
      finish();
      drop_failed_listener(*state, generation);
      return;
    }
    if (!accepted) continue;
    state->open_connections.fetch_add(1);
    if (!hand_over(app, queue, state, std::move(*connection))) state->open_connections.fetch_sub(1);
  }
  finish();
}

std::expected<void, std::string> start_mcp_listener(bridge::AppHandle& app, platform::UniqueFd listener,
                                                    McpServerState& state) {
  auto port = platform::local_port(listener.get());
  if (!port) return std::unexpected(std::move(port.error().message));
  auto stop = std::make_shared<std::atomic<bool>>(false);
  const std::uint64_t generation = state.next_generation.fetch_add(1);
  McpRunningServer running;
  running.stop_flag = stop;
  running.bound_port = *port;
  running.generation = generation;
  {
    // The record is in place before the loop can fail and look for it.
    std::lock_guard lock(state.server_mutex);
    try {
      running.accept_thread = std::thread(mcp_accept_loop, std::ref(app), std::move(listener), stop,
                                          state.shared_from_this(), generation);
    } catch (...) {
      return std::unexpected("server_start_failed");
    }
    state.server = std::move(running);
  }
  log_server_event(state, "server_started", "listening", 200);
  return {};
}

void stop_running_server(McpServerState& state) {
  std::optional<McpRunningServer> running;
  {
    std::lock_guard lock(state.server_mutex);
    running = std::move(state.server);
    state.server.reset();
  }
  if (running) {
    running->stop_flag->store(true);
    if (running->accept_thread.joinable()) running->accept_thread.join();
    log_server_event(state, "server_stopped", "configuration_changed");
  }
  release_pending_requests(state);
  std::lock_guard lock(state.clients_mutex);
  state.clients.clear();
}

bool is_running(McpServerState& state) {
  std::lock_guard lock(state.server_mutex);
  return state.server.has_value();
}

}  // namespace

std::expected<Json, std::string> configure_mcp(bridge::AppHandle& app, const McpConfig& config, McpServerState& state) {
  if (auto checked = check_mcp_config(config); !checked) return std::unexpected(checked.error());
  bool has_token;
  {
    std::lock_guard lock(state.token_mutex);
    has_token = !state.access_token.empty();
  }
  if (!has_token) {
    if (auto token = ensure_mcp_access_token(state); !token) return std::unexpected(token.error());
  }
  std::optional<McpConfig> stored;
  {
    std::lock_guard lock(state.config_mutex);
    stored = state.stored_config;
  }
  if (stored && *stored == config) return build_mcp_server_status(state);
  const bool restart = mcp_restart_needed(stored, config);
  if (restart) stop_running_server(state);
  {
    std::lock_guard lock(state.config_mutex);
    state.stored_config = config;
  }
  {
    std::lock_guard lock(state.start_error_mutex);
    state.last_start_error.reset();
  }
  log_server_event(state, "server_reconfigured", "applied");
  if (!config.enabled) return build_mcp_server_status(state);
  if (!restart && is_running(state)) return build_mcp_server_status(state);

  const std::uint16_t port = config.port_mode == "fixed" ? config.fixed_port : 0;
  auto listener = platform::bind_loopback_listener(port, kBacklog);
  if (!listener) {
    const std::string code = platform::is_address_in_use(listener.error().error_number) ? "port_in_use" : "server_start_failed";
    {
      std::lock_guard lock(state.start_error_mutex);
      state.last_start_error = code;
    }
    log_server_event(state, "server_start_error", code);
    return build_mcp_server_status(state);
  }
  if (auto started = start_mcp_listener(app, std::move(*listener), state); !started) {
    return std::unexpected(started.error());
  }
  return build_mcp_server_status(state);
}

void handle_mcp_connection(platform::UniqueFd connection, bridge::AppHandle& app,
                           const std::shared_ptr<McpServerState>& shared) {
  McpServerState& state = *shared;
  const McpTimings& t = state.timings;
  McpConnectionIds ids;
  ids.opened = Clock::now();
  ids.connection_id = "connection-" + std::to_string(state.next_connection_number.fetch_add(1));
  ids.request_key = "request-" + std::to_string(state.next_request_number.fetch_add(1));
  const int fd = connection.get();
  auto record = [&](const char* event, std::optional<std::string> method, std::optional<int> status,
                    const std::string& result, bool with_duration = true) {
    McpLogRecord r{.event = event,
                   .connection_id = ids.connection_id,
                   .correlation_id = ids.request_key,
                   .method = std::move(method),
                   .http_status = status,
                   .technical_result = result};
    if (with_duration) r.duration = Clock::now() - ids.opened;
    write_mcp_log_record(state, r);
  };
  record("connection_opened", std::nullopt, std::nullopt, "opened", false);

  PieceReader reader = [fd](char* out, std::size_t size, Clock::time_point deadline) {
    const platform::SomeRead r = platform::read_some(fd, out, size, deadline);
    switch (r.end) {
      case platform::SomeEnd::data:
        return Piece{PieceEnd::data, r.count};
      case platform::SomeEnd::closed:
        return Piece{PieceEnd::closed, 0};
      case platform::SomeEnd::timed_out:
        return Piece{PieceEnd::timed_out, 0};
      case platform::SomeEnd::failed:
        break;
    }
    return Piece{PieceEnd::failed, 0};
  };

  McpHttpResponse response;
  std::string connection_result;
  std::optional<std::string> logged_method;
  auto head = read_http_head(reader, t.read_timeout, ids.opened + t.head_deadline);
  std::optional<std::string> read_code;
  if (!head) {
    read_code = head.error();
  } else if (auto refused = check_request_access(head->head, state)) {
    // The token is checked before any of the body is read.
    response = std::move(*refused);
  } else {
    auto body = read_http_body(reader, std::move(head->rest), head->head.content_length, t.read_timeout,
                               Clock::now() + t.body_deadline);
    if (!body) {
      read_code = body.error();
    } else {
      McpHttpRequest request{std::move(head->head), std::move(*body)};
      nlohmann::json parsed = text::parse_bounded_json<nlohmann::json>(request.body);
      if (parsed.is_object()) {
        if (auto it = parsed.find("method"); it != parsed.end() && it->is_string()) {
          logged_method = first_characters(it->get<std::string>(), 80);
        }
      }
      if (auto refused_kind = check_request_kind(request.head)) {
        response = std::move(*refused_kind);
      } else {
        response = handle_mcp_jsonrpc(request, app, state, ids);
      }
    }
  }
  if (read_code) {
    record("read_error", std::nullopt, 400, *read_code);
    response = json_error_response(400, "Bad Request", *read_code);
    connection_result = *read_code;
  } else {
    connection_result = response.status < 400 ? "completed" : "http_error";
  }

  if (auto written = platform::write_all(fd, http_response_bytes(response), Clock::now() + t.write_timeout); !written) {
    record("write_error", logged_method, response.status, "write_failed");
    return;
  }
  if (!platform::end_sending(fd)) {
    record("close_error", logged_method, response.status, "shutdown_write_failed");
  } else {
    char scrap[1'024];
    std::size_t drained = 0;
    while (drained < 8'192) {
      const platform::SomeRead r = platform::read_some(fd, scrap, sizeof scrap, Clock::now() + t.drain_timeout);
      if (r.end == platform::SomeEnd::data) {
        drained += r.count;
        continue;
      }
      if (r.end == platform::SomeEnd::failed) record("close_error", logged_method, response.status, "drain_failed");
      break;
    }
  }
  record("connection_closed", logged_method, response.status, connection_result);
}

}  // namespace nestkeep::mcp
