// One test run of the GPU-layer calibration: a temporary inference server with
// a candidate layer count on one device, its readiness, the offload evidence
// in its log, the optional minimal chat request, and its stop.
#include <curl/curl.h>

#include <condition_variable>
#include <memory>
#include <thread>

#include "local_ai/ai_state_members.h"
#include "local_ai/calibration.h"
#include "local_ai/engine.h"
#include "text/bounded_json.h"

namespace nestkeep::local_ai {
namespace {

// start_calibration_engine compares error texts with this value, so a cancelled wait or test ends
// the run as an error while other failures there become an Inconclusive result.
constexpr char kCancelled[] = "AI_GPU_CALIBRATION_CANCELLED";

// Written by the run's two output readers, read by the run.
struct CalibrationEvidence {
  std::string expected_device;  // set before the server starts, never changed after
  BackendEvidence log;
  // Zero means that no positive count has been logged yet, which check_offload_evidence treats as
  // unproven.
  std::atomic<std::uint32_t> highest_offloaded{0};
  // Set by either reader and never cleared, so one matching line marks the whole run.
  std::atomic<bool> out_of_memory{false};
};

// Lock-free maximum for the two reader threads. A failed exchange reloads current, so the loop
// ends as soon as the other thread has stored something at least as high. With 20 stored and 33
// and 28 arriving together, the result is 33 in either order.
void raise_to(std::atomic<std::uint32_t>& value, std::uint32_t candidate) {
  std::uint32_t current = value.load();
  while (candidate > current && !value.compare_exchange_weak(current, candidate)) {
  }
}

// The run's reader threads; stopping the server first closes their pipes, so
// that joining them never waits for a live process.
class OutputReaders {
 public:
  explicit OutputReaders(std::shared_ptr<RegisteredChild> child, DiagnosticLogger& log) : child_(std::move(child)), log_(log) {}
  OutputReaders(const OutputReaders&) = delete;
  OutputReaders& operator=(const OutputReaders&) = delete;
  // Covers every early return of the run: leaving the scope stops the server and joins the
  // threads, and a std::thread destroyed while joinable would end the program.
  ~OutputReaders() { stop_and_join(); }

  // Each thread owns its pipe end and holds its own references to the evidence and the logger, so
  // neither can disappear while lines are still arriving.
  void start(platform::UniqueFd fd, std::shared_ptr<CalibrationEvidence> evidence,
             std::shared_ptr<DiagnosticLogger> log, std::string label) {
    threads_.emplace_back([fd = std::move(fd), evidence, log, label]() mutable {
      read_pipe_lines(std::move(fd), [&](std::string_view raw) {
        const std::string line = decode_utf8_lossy(raw);
        classify_engine_log_line(evidence->log, line);
        if (auto n = parse_offload_line(line)) raise_to(evidence->highest_offloaded, *n);
        if (detect_out_of_memory(line)) evidence->out_of_memory = true;
        // Only the stream label and the line's length are handed to the logger here, not its text.
        log->server_line(label, line.size());
      });
    });
  }

  // Runs twice on the normal path, once explicitly and once from the destructor. The second call
  // finds no threads left to join but still calls stop_engine_process, so that function has to
  // accept a child it has already stopped.
  void stop_and_join() {
    if (child_) stop_engine_process(*child_, log_);
    for (auto& t : threads_) {
      if (t.joinable()) t.join();
    }
    threads_.clear();
  }

 private:
  std::shared_ptr<RegisteredChild> child_;
  // Held by reference, so the logger must outlive this object; the run passes the one owned by the
  // state.
  DiagnosticLogger& log_;
  std::vector<std::thread> threads_;
};

using CurlHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// libcurl calls this once per received chunk, and a return value other than the chunk size aborts
// the transfer, so curl_easy_perform then fails. The cap is 1,048,576 bytes inclusive: with
// 1,048,000 bytes held, a chunk of 576 is still taken and one of 577 is refused.
std::size_t collect_body(char* data, std::size_t size, std::size_t count, void* out) {
  auto* body = static_cast<std::string*>(out);
  const std::size_t n = size * count;
  if (body->size() + n > 1 << 20) return 0;  // a minimal answer is small; anything larger fails the transfer
  body->append(data, n);
  return n;
}

// libcurl copies the URL string but keeps only the pointers to the header list and the body, so
// both must stay alive until the transfer is over.
void common_options(CURL* c, const std::string& url, curl_slist* headers, long timeout_ms, std::string* body) {
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeout_ms);
  // Timeouts must not rely on signals here, because requests run in a process with several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_NOPROXY, "*");  // the loopback server is never reached through a proxy
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http");
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &collect_body);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, body);
}

// exit_code is filled only for Exited. status holds the 2xx answer for Ready and, for TimedOut,
// the last other status seen, if there was one.
struct Readiness {
  enum class Kind { Exited, Ready, TimedOut, ClientFailed } kind;
  std::optional<int> exit_code;
  std::optional<std::uint16_t> status;
};

// Whether the child ended, and its code.
std::expected<std::optional<int>, std::string> child_exit(RegisteredChild& c) {
  // The same lock guards taking the pipes in start_calibration_engine.
  std::lock_guard guard(c.lock);
  // A record without a process counts as ended with code -1, so the readiness loop stops instead
  // of polling a server that is not there.
  if (!c.child) return std::optional<int>(-1);
  auto status = c.child->try_wait();
  if (!status) return std::unexpected("AI_ENGINE_START_FAILED");
  // An empty inner value means the process is still running.
  return *status;
}

// Each round checks for cancellation, then for an ended process, and only then asks /health. A
// request may take up to 2 seconds, so the longest wait is about readiness_polls times 2 seconds
// plus the interval, and a cancellation can go unnoticed for one such round.
std::expected<Readiness, std::string> wait_calibration_readiness(AiState& state, RegisteredChild& child,
                                                                 const std::string& base_url, const std::string& key) {
  CurlHandle curl(curl_easy_init(), &curl_easy_cleanup);
  const std::string auth = "Authorization: Bearer " + key;
  HeaderList headers(curl_slist_append(nullptr, auth.c_str()), &curl_slist_free_all);
  if (!curl || !headers) return Readiness{Readiness::Kind::ClientFailed};
  const std::string url = base_url + "/health";
  // Survives later rounds without an answer: a 503 followed by refused connections still reports
  // 503 at the timeout.
  std::optional<std::uint16_t> last;
  for (int poll = 0; poll < state.timings.readiness_polls; ++poll) {
    if (auto ok = check_calibration_cancel(state); !ok) return std::unexpected(ok.error());
    auto exited = child_exit(child);
    if (!exited) return std::unexpected(exited.error());
    // The test is whether a code exists, not its value, so a server that exits with 0 before it is
    // ready also ends the wait.
    if (*exited) return Readiness{Readiness::Kind::Exited, **exited};
    std::string body;
    // The handle still points at the previous round's body, which is gone by now. The reset drops
    // that pointer and the other options, but keeps open connections for reuse.
    curl_easy_reset(curl.get());
    common_options(curl.get(), url, headers.get(), 2000, &body);
    if (curl_easy_perform(curl.get()) == CURLE_OK) {
      long status = 0;
      curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
      if (status >= 200 && status <= 299) return Readiness{Readiness::Kind::Ready, std::nullopt, static_cast<std::uint16_t>(status)};
      // Zero means that no status was received; the upper bound keeps the cast to 16 bits exact.
      if (status > 0 && status < 65536) last = static_cast<std::uint16_t>(status);
    }
    std::this_thread::sleep_for(state.timings.readiness_interval);
  }
  return Readiness{Readiness::Kind::TimedOut, std::nullopt, last};
}

// Proven: the log named the expected device and a positive offloaded count.
std::pair<bool, std::uint32_t> check_offload_evidence(CalibrationEvidence& e) {
  // Without the expected device the count is reported as 0, even if offload lines were seen, so a
  // count from another device proves nothing.
  if (!evidence_confirms(e.log, e.expected_device)) return {false, 0};
  const std::uint32_t highest = e.highest_offloaded.load();
  return {highest > 0, highest};
}

// The server can answer /health before the reader threads have handled its log lines, hence this
// wait of up to 50 checks. Success only means that waiting is over: the caller must call
// check_offload_evidence again to learn whether proof was found.
std::expected<void, std::string> wait_offload_evidence(AiState& state, CalibrationEvidence& e) {
  for (int check = 0; check < 50; ++check) {
    if (state.calibration_cancel) return std::unexpected(kCancelled);
    // An out-of-memory line also ends the wait, since it already gives the caller something to
    // classify.
    if (check_offload_evidence(e).first || e.out_of_memory) return {};
    std::this_thread::sleep_for(state.timings.evidence_wait);
  }
  return {};
}

struct TestInference {
  enum class Kind { Ok, TransportFailed, HttpFailed, ResponseInvalid } kind;
  // Stays 0 for TransportFailed, where no HTTP status was obtained.
  std::uint16_t status = 0;
};

std::expected<TestInference, std::string> calibration_test_request(const std::string& base_url, const std::string& key,
                                                                   std::chrono::milliseconds timeout) {
  CurlHandle curl(curl_easy_init(), &curl_easy_cleanup);
  const std::string auth = "Authorization: Bearer " + key;
  curl_slist* list = curl_slist_append(nullptr, auth.c_str());
  if (list) list = curl_slist_append(list, "Content-Type: application/json");
  HeaderList headers(list, &curl_slist_free_all);
  if (!curl || !headers) return std::unexpected("AI_ENGINE_CLIENT_FAILED");
  const std::string request =
      Json{{"messages", Json::array({Json{{"role", "user"}, {"content", "Reply with OK."}}})},
           {"max_tokens", 1},
           {"temperature", 0},
           {"stream", false}}
          .dump();
  std::string body;
  common_options(curl.get(), base_url + "/v1/chat/completions", headers.get(), static_cast<long>(timeout.count()), &body);
  // libcurl does not copy this buffer, so request has to live until the transfer ends.
  curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, request.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(request.size()));
  if (curl_easy_perform(curl.get()) != CURLE_OK) return TestInference{TestInference::Kind::TransportFailed};
  long status = 0;
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
  const auto code = static_cast<std::uint16_t>(status);
  if (status < 200 || status > 299) return TestInference{TestInference::Kind::HttpFailed, code};
  const Json doc = text::parse_bounded_json<Json>(body);
  if (doc.is_discarded()) return TestInference{TestInference::Kind::ResponseInvalid, code};
  // Only a non-empty choices array is required. The reply is limited to one token and its text is
  // not looked at, so any wording passes.
  if (doc.is_object() && doc.contains("choices") && doc["choices"].is_array() && !doc["choices"].empty()) {
    return TestInference{TestInference::Kind::Ok, code};
  }
  return TestInference{TestInference::Kind::ResponseInvalid, code};
}

// The request runs on a detached worker; the run watches the cancel flag in
// 200 ms slices and drops a result that comes after a cancellation.
std::expected<TestInference, std::string> run_test_inference(AiState& state, const std::string& base_url,
                                                             const std::string& key) {
  if (state.calibration_cancel) return std::unexpected(kCancelled);
  // Shared ownership lets the detached worker finish and store its result after a cancelled run
  // has already returned.
  struct Channel {
    std::mutex lock;
    std::condition_variable ready;
    std::optional<std::expected<TestInference, std::string>> result;
    // Separate from result: closed with an empty result means that the worker threw before it had
    // an answer.
    bool closed = false;
  };
  auto channel = std::make_shared<Channel>();
  const auto timeout = state.timings.test_request_timeout;
  // Everything is captured by value, because the worker may outlive the caller's strings and must
  // not touch the state.
  std::thread([channel, base_url, key, timeout] {
    std::optional<std::expected<TestInference, std::string>> result;
    // An exception that left the thread function would terminate the program, so it is turned into
    // an empty result.
    try {
      result = calibration_test_request(base_url, key, timeout);
    } catch (...) {
    }
    std::lock_guard guard(channel->lock);
    channel->result = std::move(result);
    channel->closed = true;
    channel->ready.notify_all();
  }).detach();
  std::unique_lock guard(channel->lock);
  for (;;) {
    if (state.calibration_cancel) return std::unexpected(kCancelled);
    // A slice that passes without an answer yields false and leads back to the cancel check. If
    // the answer comes first, the loop ends without that check, and the caller's check after
    // stopping the server catches a late cancellation.
    if (channel->ready.wait_for(guard, std::chrono::milliseconds(200), [&] { return channel->closed; })) break;
  }
  if (!channel->result) return TestInference{TestInference::Kind::TransportFailed};
  return *channel->result;
}

CalibrationAttemptResult classified(CalibrationOutcome outcome, CalibrationReason reason) {
  CalibrationAttemptResult r;
  r.outcome = outcome;
  r.reason = reason;
  return r;
}

}  // namespace

// Errors are returned only for cancellation and for a failed port or key; every other failure
// becomes a classified result. Stable needs a ready server, proven offload and, if requested, a
// good test answer. ReduceGpuLayers is given only when an out-of-memory line was seen.
std::expected<CalibrationAttemptResult, std::string> start_calibration_engine(AiState& state,
                                                                              const CalibrationRunRequest& request) {
  using O = CalibrationOutcome;
  using R = CalibrationReason;
  if (auto ok = check_calibration_cancel(state); !ok) return std::unexpected(ok.error());
  auto port = choose_loopback_port();
  if (!port) return std::unexpected(port.error());
  auto key = generate_engine_secret();
  if (!key) return std::unexpected(key.error());
  auto evidence = std::make_shared<CalibrationEvidence>();
  evidence->expected_device = request.device;

  // The runtime profile of the pack being calibrated, which need not be the selected one.
  auto profile = read_pack_runtime_config_for(request.model_key);
  std::optional<std::uint32_t> micro;
  {
    // Copied under the lock and released at once, so the settings are not blocked while the server
    // starts.
    std::lock_guard guard(state.settings_lock);
    micro = state.micro_batch;
  }
  if (!profile) return classified(O::Inconclusive, R::ProcessSpawnFailed);
  log_runtime_profile(*state.diagnostics, *profile, micro);

  // The bearer key reaches the server through LLAMA_API_KEY, never its command line.
  std::vector<std::string> args = {"--host", "127.0.0.1", "--port", std::to_string(*port),
                                   "--model", request.model, "--mmproj", request.projector,
                                   "--chat-template-file", request.chat_template, "--log-verbosity", "4",
                                   "--log-colors", "off", "--device", request.device,
                                   "--jinja", "--reasoning", "on", "--ctx-size", std::to_string(request.context_tokens),
                                   "--parallel", std::to_string(request.parallel_slots), "--no-webui",
                                   "--n-gpu-layers", std::to_string(request.layers)};
  for (auto& arg : runtime_profile_server_args(*profile, micro)) args.push_back(std::move(arg));
  auto registered = spawn_registered_process(state, platform::ChildSpec{request.server, args, {{"LLAMA_API_KEY", *key}}},
                                             "calibration");
  if (!registered) return classified(O::Inconclusive, R::ProcessSpawnFailed);
  const auto child = registered->child();
  platform::UniqueFd out, err;
  {
    // The pipe ends are moved out under the child's lock; if the process is already gone, both
    // stay empty and the run ends below.
    std::lock_guard guard(child->lock);
    if (child->child) {
      out = child->child->take_stdout();
      err = child->child->take_stderr();
    }
  }
  if (!out || !err) return classified(O::Inconclusive, R::ProcessSpawnFailed);
  // Declared after registered and therefore destroyed first: on an early return the server is
  // stopped and the threads are joined before the registration goes.
  OutputReaders readers(child, *state.diagnostics);
  readers.start(std::move(out), evidence, state.diagnostics, "stdout");
  // Both streams need a reader, since a full pipe would block the server in the middle of a write.
  readers.start(std::move(err), evidence, state.diagnostics, "stderr");

  const std::string base_url = "http://127.0.0.1:" + std::to_string(*port);
  std::optional<Readiness> readiness;
  std::optional<std::pair<bool, std::uint32_t>> offload;
  std::optional<std::expected<TestInference, std::string>> test;
  auto waited = wait_calibration_readiness(state, *child, base_url, *key);
  if (!waited && waited.error() == kCancelled) return std::unexpected(kCancelled);  // readers stop the server
  // Any error other than cancellation leaves readiness empty, which is classified as ProcessExited
  // further down.
  if (waited) readiness = *waited;
  if (readiness && readiness->kind == Readiness::Kind::Ready) {
    if (auto ok = wait_offload_evidence(state, *evidence); !ok) return std::unexpected(ok.error());
    offload = check_offload_evidence(*evidence);
    // As a result, an empty test next to proven offload can only mean that no test was requested.
    if (offload->first && request.with_inference_test) {
      test = run_test_inference(state, base_url, *key);
      if (!*test && test->error() == kCancelled) return std::unexpected(kCancelled);
    }
  }
  // Stop the server and let the readers finish the lines it wrote before
  // classifying, so that an out-of-memory line printed just before the exit counts.
  readers.stop_and_join();
  *registered = RegisteredProcess();
  // A cancellation that arrived during the last request or the stop wins over any result.
  if (auto ok = check_calibration_cancel(state); !ok) return std::unexpected(ok.error());

  // Read only after the readers have been joined, so no later line can change it.
  const bool oom = evidence->out_of_memory;
  if (!readiness) return classified(O::Inconclusive, R::ProcessExited);
  switch (readiness->kind) {
    case Readiness::Kind::Exited: {
      auto r = oom ? classified(O::ReduceGpuLayers, R::GpuMemoryPressure) : classified(O::Inconclusive, R::ProcessExited);
      // The exit code is kept for both outcomes, with or without memory pressure.
      r.exit_code = readiness->exit_code;
      return r;
    }
    case Readiness::Kind::TimedOut: {
      if (oom) return classified(O::ReduceGpuLayers, R::GpuMemoryPressure);
      auto r = classified(O::Inconclusive, R::ReadinessTimeout);
      r.http_status = readiness->status;
      return r;
    }
    case Readiness::Kind::ClientFailed: return classified(O::Inconclusive, R::HealthClientFailed);
    case Readiness::Kind::Ready: break;
  }
  // offload has a value here, because every readiness kind except Ready has returned above.
  if (!offload->first) {
    if (!oom) return classified(O::Inconclusive, R::OffloadEvidenceMissing);
    auto r = classified(O::ReduceGpuLayers, R::GpuMemoryPressure);
    r.http_status = readiness->status;
    return r;
  }
  if (!test) {
    auto r = classified(O::Stable, R::Stable);
    r.observed_gpu_layers = offload->second;
    r.http_status = readiness->status;
    return r;
  }
  // The request could not even be set up, for example because no client handle was available;
  // cancellation was handled earlier.
  if (!*test) return classified(O::Inconclusive, R::InferenceTransportFailed);
  CalibrationAttemptResult r;
  switch ((*test)->kind) {
    case TestInference::Kind::Ok: r = classified(O::Stable, R::Stable); break;
    case TestInference::Kind::TransportFailed: return classified(O::Inconclusive, R::InferenceTransportFailed);
    case TestInference::Kind::HttpFailed: r = classified(O::Inconclusive, R::InferenceHttpFailed); break;
    case TestInference::Kind::ResponseInvalid: r = classified(O::Inconclusive, R::InferenceResponseInvalid); break;
  }
  // The count comes from the log, not from the request: with 99 layers requested and 33 as the
  // highest logged count, 33 is reported.
  r.observed_gpu_layers = offload->second;
  r.http_status = (*test)->status;
  return r;
}

}  // namespace nestkeep::local_ai
