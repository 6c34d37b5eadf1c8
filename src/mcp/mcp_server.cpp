#include "mcp/mcp_server.h"

#include <algorithm>
#include <deque>
#include <list>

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
// Room for a whole flood in the kernel's queue of connections not yet accepted: past
// it a connecting client's handshake is dropped and retried only a second
// later (the system caps it at its own maximum, often 4,096).
constexpr int kBacklog = 4'096;

void log_server_event(McpServerState& state, const char* event, const std::string& result,
                      std::optional<int> status = {}) {
  write_mcp_log_record(state, McpLogRecord{.event = event, .http_status = status, .technical_result = result});
}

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

// A connection counted in `open_connections` from its accept to its close.
class OpenConnection {
 public:
  OpenConnection(platform::UniqueFd fd, std::shared_ptr<McpServerState> state)
      : fd_(std::move(fd)), state_(std::move(state)) {
    state_->open_connections.fetch_add(1);
  }
  ~OpenConnection() {
    if (state_) state_->open_connections.fetch_sub(1);
  }
  OpenConnection(OpenConnection&&) noexcept = default;
  OpenConnection& operator=(OpenConnection&&) = delete;
  int fd() const { return fd_.get(); }

 private:
  platform::UniqueFd fd_;
  std::shared_ptr<McpServerState> state_;
};

// A connection whose head is complete (or failed): what is left is answering it.
struct ConnectionJob {
  OpenConnection connection;
  McpConnectionIds ids;
  std::expected<HeadRead, std::string> head;  // the read code when it failed
  std::optional<McpHttpResponse> refused;     // the answer of a failed access check
};

// A connection whose head the listener thread is still reading.
struct PendingHead {
  OpenConnection connection;
  McpConnectionIds ids;
  HeadAssembler assembler;
  Clock::time_point last_byte;
  bool silent = true;  // nothing received yet
};

// Heads are read by the listener thread itself, without a thread per
// connection, so connections that never show a valid token cannot hold back
// one that does. Bounds of that reading: connections whose head is being
// read (at most a quarter of the process's descriptors, so that a flood never
// leaves the rest of the application without any), and the bytes their heads
// hold together. Past the first, and when the process runs out of
// descriptors while accepting, a connection is closed unanswered: the oldest
// of those that have sent nothing, else the one that has sent least (a
// client with a token sends its request as it connects, so it is never the
// one closed for an idle flood). Past the second, the oldest that holds bytes.
constexpr std::size_t kMaxPendingHeads = 4'096;
constexpr std::size_t kMaxBufferedHeadBytes = 64u * 1024 * 1024;
// Refused requests and read failures are answered by workers of their own,
// apart from the authenticated requests; when they are all busy and the
// queue is full (at most an eighth of the descriptors), a refused connection
// is closed unanswered.
constexpr int kRefusalWorkers = 8;
constexpr std::size_t kMaxWaitingRefusals = 1'024;

std::size_t pending_heads_cap() { return std::clamp<std::size_t>(platform::open_descriptor_limit() / 4, 16, kMaxPendingHeads); }
std::size_t waiting_refusals_cap() {
  return std::clamp<std::size_t>(platform::open_descriptor_limit() / 8, 8, kMaxWaitingRefusals);
}
constexpr int kAcceptsPerRound = 256;

// Connections waiting for a worker, and the workers of one kind. A worker
// serves one connection at a time and stays for the next one; more workers
// are started while every one is busy, up to `max_workers`.
struct JobQueue {
  JobQueue(int workers, std::size_t waiting_cap) : max_workers(workers), max_waiting(waiting_cap) {}
  std::mutex mutex;
  std::condition_variable ready;
  std::deque<ConnectionJob> waiting;
  int idle = 0;
  int workers = 0;
  const int max_workers;
  const std::size_t max_waiting;
  bool stopping = false;
};

void serve_connection(ConnectionJob job, bridge::AppHandle& app, McpServerState& state);

void job_worker(bridge::AppHandle& app, std::shared_ptr<JobQueue> queue, std::shared_ptr<McpServerState> state) {
  for (;;) {
    std::optional<ConnectionJob> job;
    {
      std::unique_lock lock(queue->mutex);
      ++queue->idle;
      queue->ready.wait(lock, [&] { return queue->stopping || !queue->waiting.empty(); });
      --queue->idle;
      if (queue->waiting.empty()) {
        --queue->workers;
        return;
      }
      job.emplace(std::move(queue->waiting.front()));
      queue->waiting.pop_front();
    }
    serve_connection(std::move(*job), app, *state);
  }
}

// Queues a job, starting a worker when none is idle and the cap allows. A job
// that cannot be queued is dropped, which closes its connection.
void hand_over(bridge::AppHandle& app, const std::shared_ptr<JobQueue>& queue,
               const std::shared_ptr<McpServerState>& state, ConnectionJob job) {
  std::lock_guard lock(queue->mutex);
  if (queue->waiting.size() >= queue->max_waiting) return;
  if (queue->idle <= static_cast<int>(queue->waiting.size()) && queue->workers < queue->max_workers) {
    try {
      std::thread(job_worker, std::ref(app), queue, state).detach();
      ++queue->workers;
    } catch (...) {
      if (queue->workers == 0) return;
    }
  }
  queue->waiting.push_back(std::move(job));
  queue->ready.notify_one();
}

void stop_queue(JobQueue& queue) {
  std::deque<ConnectionJob> dropped;
  std::lock_guard lock(queue.mutex);
  queue.stopping = true;
  // Connections still waiting for a worker are closed unanswered.
  dropped.swap(queue.waiting);
  queue.ready.notify_all();
}

// The time by which a head must have moved on: 5 s after its last byte (or
// its accept), and never later than the whole head's deadline.
Clock::time_point head_due(const PendingHead& p, const McpTimings& t) {
  return std::min(p.last_byte + t.read_timeout, p.ids.opened + t.head_deadline);
}

// Taken once per connection, the connection number first, before anything
// is read.
McpConnectionIds open_connection_ids(McpServerState& state) {
  McpConnectionIds ids;
  ids.opened = Clock::now();
  ids.connection_id = "connection-" + std::to_string(state.next_connection_number.fetch_add(1));
  ids.request_key = "request-" + std::to_string(state.next_request_number.fetch_add(1));
  return ids;
}

// The listener thread: accepts connections and reads every head with one
// poll, then hands each decided connection to its workers.
class HeadReader {
 public:
  HeadReader(bridge::AppHandle& app, std::shared_ptr<McpServerState> state)
      : app_(app),
        state_(std::move(state)),
        max_pending_(pending_heads_cap()),
        accepted_(std::make_shared<JobQueue>(state_->timings.max_connections, max_pending_)),
        refusals_(std::make_shared<JobQueue>(kRefusalWorkers, waiting_refusals_cap())) {}
  ~HeadReader() {
    silent_.clear();
    speaking_.clear();
    stop_queue(*accepted_);
    stop_queue(*refusals_);
  }
  HeadReader(const HeadReader&) = delete;
  HeadReader& operator=(const HeadReader&) = delete;

  // One round: waits for the listener or a head at most `wait` (less when a
  // head is due sooner), reads what arrived, ends heads that are due. False
  // on a fatal accept error.
  bool round(int listener, std::chrono::milliseconds wait) {
    const McpTimings& t = state_->timings;
    Clock::time_point wake = Clock::now() + wait;
    fds_.assign(1, listener);
    order_.clear();
    for (auto* list : {&silent_, &speaking_}) {
      for (auto it = list->begin(); it != list->end(); ++it) {
        fds_.push_back(it->connection.fd());
        order_.push_back(it);
        wake = std::min(wake, head_due(*it, t));
      }
    }
    if (!platform::wait_any_readable(fds_, wake, ready_)) {
      std::this_thread::sleep_for(t.accept_poll);
      return true;
    }
    for (std::size_t i = 1; i < fds_.size(); ++i) {
      if (ready_[i]) (void)read_from(order_[i - 1]);
    }
    const Clock::time_point now = Clock::now();
    for (auto* list : {&silent_, &speaking_}) {
      for (auto it = list->begin(); it != list->end();) {
        const auto next = std::next(it);
        if (now >= head_due(*it, t)) decide(it, std::unexpected("request_read_failed"));
        it = next;
      }
    }
    while (buffered_ > kMaxBufferedHeadBytes && !speaking_.empty()) close_unanswered(speaking_.begin());
    return !ready_[0] || accept_waiting(listener);
  }

 private:
  using Pending = std::list<PendingHead>::iterator;

  std::size_t pending_count() const { return silent_.size() + speaking_.size(); }
  std::list<PendingHead>& list_of(Pending it) { return it->silent ? silent_ : speaking_; }

  void close_unanswered(Pending it) {
    buffered_ -= it->assembler.buffered();
    list_of(it).erase(it);
  }

  // Makes room for one more connection: closes the oldest that has sent
  // nothing (looked at once more first: its request may have just arrived),
  // else the one that has sent least (the oldest of equals).
  void close_least_engaged() {
    while (!silent_.empty()) {
      const Pending oldest = silent_.begin();
      if (read_from(oldest)) {
        close_unanswered(oldest);
        return;
      }
    }
    if (speaking_.empty()) return;
    auto least = speaking_.begin();
    for (auto it = std::next(least); it != speaking_.end(); ++it) {
      if (it->assembler.buffered() < least->assembler.buffered()) least = it;
    }
    close_unanswered(least);
  }

  // Reads what arrived. True when nothing had (the connection stays where
  // it was); otherwise it may have moved on or been decided.
  bool read_from(Pending it) {
    const platform::SomeRead r = platform::read_available(it->connection.fd(), piece_, sizeof piece_);
    switch (r.end) {
      case platform::SomeEnd::data: {
        it->last_byte = Clock::now();
        if (it->silent) {
          speaking_.splice(speaking_.end(), silent_, it);
          it->silent = false;
        }
        const std::size_t before = it->assembler.buffered();
        auto decided = it->assembler.add(std::string_view(piece_, r.count));
        buffered_ += it->assembler.buffered() - before;
        if (decided) decide(it, std::move(*decided));
        return false;
      }
      case platform::SomeEnd::closed: decide(it, std::unexpected("request_incomplete")); return false;
      case platform::SomeEnd::failed: decide(it, std::unexpected("request_read_failed")); return false;
      case platform::SomeEnd::timed_out: return true;  // woken, but nothing to read after all
    }
    return false;
  }

  // The token is checked here, right after the head and before any of the
  // body is read: only a request that passes reaches the workers that serve
  // requests; every other answer goes to the refusal workers.
  void decide(Pending it, std::expected<HeadRead, std::string> head) {
    buffered_ -= it->assembler.buffered();
    ConnectionJob job{std::move(it->connection), std::move(it->ids), std::move(head), std::nullopt};
    list_of(it).erase(it);
    if (job.head) {
      if (auto refused = check_request_access(job.head->head, *state_)) {
        job.refused = std::move(*refused);
        hand_over(app_, refusals_, state_, std::move(job));
        return;
      }
      hand_over(app_, accepted_, state_, std::move(job));
      return;
    }
    hand_over(app_, refusals_, state_, std::move(job));
  }

  bool accept_waiting(int listener) {
    for (int n = 0; n < kAcceptsPerRound; ++n) {
      bool accepted = false;
      auto connection = platform::accept_within(listener, std::chrono::milliseconds(0), accepted);
      if (!connection) {
        const int error_number = connection.error().error_number;
        if (platform::is_descriptor_limit_error(error_number) && pending_count() > 0) {
          close_least_engaged();  // frees a descriptor for the client that waits
          continue;
        }
        if (platform::is_transient_accept_error(error_number)) {
          std::this_thread::sleep_for(state_->timings.accept_poll);
          return true;
        }
        log_server_event(*state_, "accept_error", "accept_failed");
        return false;
      }
      if (!accepted) return true;
      if (pending_count() >= max_pending_) close_least_engaged();
      // Its `connection_opened` record is written by the worker that answers
      // it: the listener thread never waits on the log.
      McpConnectionIds ids = open_connection_ids(*state_);
      const Clock::time_point opened = ids.opened;
      silent_.push_back(PendingHead{OpenConnection(std::move(*connection), state_), std::move(ids), {}, opened});
      // A client usually sends its request with the connection: read what
      // is there now instead of waiting for the next round.
      (void)read_from(std::prev(silent_.end()));
    }
    return true;
  }

  bridge::AppHandle& app_;
  std::shared_ptr<McpServerState> state_;
  const std::size_t max_pending_;
  std::shared_ptr<JobQueue> accepted_;
  std::shared_ptr<JobQueue> refusals_;
  std::list<PendingHead> silent_;    // nothing received yet, oldest first
  std::list<PendingHead> speaking_;  // part of a head received, oldest first
  std::size_t buffered_ = 0;
  std::vector<int> fds_;
  std::vector<bool> ready_;
  std::vector<Pending> order_;
  char piece_[kMaxReadPiece];
};

void mcp_accept_loop(bridge::AppHandle& app, platform::UniqueFd listener, std::shared_ptr<std::atomic<bool>> stop,
                     std::shared_ptr<McpServerState> state, std::uint64_t generation) {
  bool failed = false;
  {
    HeadReader reader(app, state);
    while (!stop->load()) {
      if (!reader.round(listener.get(), state->timings.accept_poll)) {
        failed = true;
        break;
      }
    }
  }
  if (failed) drop_failed_listener(*state, generation);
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
    flush_refusal_summary(state);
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

namespace {

void serve_connection(ConnectionJob job, bridge::AppHandle& app, McpServerState& state) {
  const McpTimings& t = state.timings;
  const McpConnectionIds& ids = job.ids;
  const int fd = job.connection.fd();
  // A refused or unreadable request is answered and closed at once; its
  // records are written in full only while refusals are few (beyond that
  // they are counted into one summary record a second).
  const bool refusal = !job.head || job.refused;
  const bool logged = !refusal || admit_refused_connection_records(state);
  auto record = [&](const char* event, std::optional<std::string> method, std::optional<int> status,
                    const std::string& result, bool with_duration = true) {
    if (!logged) return;
    McpLogRecord r{.event = event,
                   .connection_id = ids.connection_id,
                   .correlation_id = ids.request_key,
                   .method = std::move(method),
                   .http_status = status,
                   .technical_result = result};
    if (with_duration) r.duration = Clock::now() - ids.opened;
    write_mcp_log_record(state, r);
  };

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

  record("connection_opened", std::nullopt, std::nullopt, "opened", false);

  McpHttpResponse response;
  std::string connection_result;
  std::optional<std::string> logged_method;
  auto& head = job.head;
  std::optional<std::string> read_code;
  if (!head) {
    read_code = head.error();
  } else if (job.refused) {
    response = std::move(*job.refused);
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

  const auto write_timeout = refusal ? std::min(t.write_timeout, t.refusal_write_timeout) : t.write_timeout;
  if (auto written = platform::write_all(fd, http_response_bytes(response), Clock::now() + write_timeout); !written) {
    record("write_error", logged_method, response.status, "write_failed");
    return;
  }
  if (!platform::end_sending(fd)) {
    record("close_error", logged_method, response.status, "shutdown_write_failed");
  } else {
    // What the client still sends is read (so that closing does not reset
    // the answer away) for one drain time in all: a client that keeps
    // sending a byte now and then cannot keep a worker.
    char scrap[1'024];
    std::size_t drained = 0;
    const Clock::time_point drain_end = Clock::now() + t.drain_timeout;
    while (drained < 8'192) {
      const platform::SomeRead r = platform::read_some(fd, scrap, sizeof scrap, drain_end);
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

}  // namespace

}  // namespace nestkeep::mcp
