// The backend probe, the start of one inference server and the start or reuse
// of the engine.
#include <poll.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <arpa/inet.h>

#include <thread>

#include "local_ai/ai_state_members.h"
#include "local_ai/engine.h"
#include "local_ai/pack_http.h"
#include "local_ai/pack_install.h"
#include "local_ai/pack_paths.h"
#include "local_ai/runtime_config.h"
#include "platform/unique_fd.h"

#include <curl/curl.h>

namespace nestkeep::local_ai {
namespace {

// Finds out which backends a pack's server can use, starts the server and decides whether a
// running one will do instead. `ensure_engine_running` leads: it tries to reuse the recorded
// engine, and otherwise probes and tries the candidates in order through `spawn_engine_process`.
// Detached threads read a server's output into a `BackendEvidence`, which shows whether the wanted
// device is in use and helps to tell why an attempt failed. The engine slot is shared with other
// starts, so a start remembers its own child and checks that the slot still holds it before it
// reports success.
std::string lower_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Replaces invalid UTF-8 sequences by U+FFFD.
std::string to_text(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    // The lead byte sets the length: E2 starts a 3-byte character, so E2 82 AC is copied whole.
    // Stray continuation bytes, C0, C1 and bytes above F4 give 0 and are replaced.
    std::size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 && b >= 0xC2 ? 2 : (b & 0xF0) == 0xE0 ? 3
                                 : (b & 0xF8) == 0xF0 && b <= 0xF4 ? 4 : 0;
    bool ok = len > 0 && i + len <= bytes.size();
    for (std::size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(bytes[i + k]) & 0xC0) == 0x80;
    if (ok) {
      out.append(bytes.substr(i, len));
      i += len;
    } else {
      out += "\xEF\xBF\xBD";
      // Only one byte is skipped, so C3 41 becomes the replacement character followed by "A", and
      // the letter is not lost.
      ++i;
    }
  }
  return out;
}

// Reads a pipe to its end, handing over each line (without its line feed).
void read_lines(platform::UniqueFd fd, const std::function<void(std::string_view)>& on_line) {
  // Holds the beginning of a line until its end arrives: after a read of "ab", a line feed and
  // "cd", it hands over "ab" and keeps "cd" for the next read.
  std::string pending;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    // A read broken off by a signal is not the end of the pipe.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    pending.append(buffer, static_cast<std::size_t>(n));
    std::size_t start = 0;
    for (std::size_t nl; (nl = pending.find('\n', start)) != std::string::npos; start = nl + 1) {
      on_line(std::string_view(pending).substr(start, nl - start));
    }
    pending.erase(0, start);
  }
  // A last line without a line feed still counts, such as the final words of a server that
  // crashed.
  if (!pending.empty()) on_line(pending);
}

// Reads a pipe to its end, keeping its first 64 KiB.
std::string capture(platform::UniqueFd fd) {
  std::string kept;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    // Once 64 KiB are kept, the room is 0 and further bytes are read and dropped. Reading must go
    // on, or the child could block on a full pipe and not exit.
    const std::size_t room = 65536 - std::min<std::size_t>(kept.size(), 65536);
    kept.append(buffer, std::min<std::size_t>(room, static_cast<std::size_t>(n)));
  }
  // Decoded at the end, so that a character split between two reads stays whole.
  return to_text(kept);
}

void start_output_reader(platform::UniqueFd fd, std::shared_ptr<BackendEvidence> evidence,
                         std::shared_ptr<DiagnosticLogger> log, std::string label) {
  // Without a pipe no thread starts and `streams_ended` does not rise, which is why
  // `spawn_engine_process` leaves such a stream out of its count.
  if (!fd) return;
  // The detached thread may outlive the start that made it, so it shares ownership of the evidence
  // and the log. `mutable` lets it move the pipe out of its capture.
  std::thread([fd = std::move(fd), evidence, log, label]() mutable {
    read_lines(std::move(fd), [&](std::string_view raw) {
      const std::string line = to_text(raw);
      classify_engine_log_line(*evidence, line);
      // The log is given the length of the line, not its text.
      log->server_line(label, line.size());
    });
    // Raised after the last line has been classified; `await_output_end` relies on that order.
    evidence->streams_ended.fetch_add(1);
  }).detach();
}

// The pause before the next poll of a starting server: a few milliseconds at
// first, doubling up to `cap`, so that a server ready at once is seen at once
// and a slow one is not polled more often than `cap` allows.
class PollPause {
 public:
  explicit PollPause(std::chrono::milliseconds cap) : cap_(cap) {}
  std::chrono::milliseconds next() {
    // With a cap of 100 ms, the pauses are 5, 10, 20, 40, 80 and then 100 ms. A cap below 5 ms
    // applies from the first pause on.
    const auto pause = std::min(next_, cap_);
    next_ = std::min(next_ * 2, cap_);
    return pause;
  }

 private:
  std::chrono::milliseconds cap_;
  std::chrono::milliseconds next_{5};
};

// A server that has exited: its last lines (what tells an out-of-memory end
// from another) are read before its failure is classified.
void await_output_end(const BackendEvidence& evidence, int streams) {
  // The wait is bounded because a pipe stays open as long as some process holds its write end,
  // which can be longer than the server itself lives.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  while (evidence.streams_ended.load() < streams && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// A failure, such as a connection refused while the server is still coming up, just means "not
// ready", and the callers ask again. One call can take up to two seconds, so it is made without
// holding `engine_lock`.
bool health_ready(const std::string& base_url, const std::string& key) {
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) return false;
  const std::string url = base_url + "/health";
  const std::string auth = "Authorization: Bearer " + key;
  curl_slist* headers = curl_slist_append(nullptr, auth.c_str());
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> list(headers, &curl_slist_free_all);
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, 2L);
  // Keeps libcurl from using signals for its timeouts, which do not go well with several threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_NOPROXY, "*");  // the loopback engine is never reached through a proxy
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http");
  // The body is dropped, but its full size must be returned, or libcurl would fail the transfer.
  // The `+` turns the lambda into the function pointer that this variadic call needs.
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, +[](char*, std::size_t s, std::size_t n, void*) { return s * n; });
  if (curl_easy_perform(c) != CURLE_OK) return false;
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  return status >= 200 && status <= 299;
}

std::expected<std::uint16_t, std::string> choose_port() {
  platform::UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!fd) return std::unexpected("AI_ENGINE_PORT_UNAVAILABLE");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 asks the system for a free port, which `getsockname` then reads back. The socket closes
  // on return, so that the server can bind the port.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (::bind(fd.get(), reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::getsockname(fd.get(), reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    return std::unexpected("AI_ENGINE_PORT_UNAVAILABLE");
  }
  return ntohs(addr.sin_port);
}

// "name.so" or a versioned "name.so.0", "name.so.0.9" (as llama.cpp's builds
// name their libraries): the name without its ".so" and version.
std::optional<std::string_view> shared_library_stem(std::string_view p) {
  // "libggml-cuda.so.0.9" loses "9", then "0", and then ends in ".so", which gives "libggml-cuda".
  // A last part with other characters than digits, as in "model.gguf", means that this is no
  // library.
  for (;;) {
    if (p.ends_with(".so")) return p.substr(0, p.size() - 3);
    const auto dot = p.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == p.size()) return std::nullopt;
    for (char c : p.substr(dot + 1)) {
      if (c < '0' || c > '9') return std::nullopt;
    }
    p = p.substr(0, dot);
  }
}

bool library_present(const PackDescriptor& pack, const std::string& backend) {
  for (const auto& f : pack.files) {
    const std::string p = lower_ascii(f.path);
    const auto stem = shared_library_stem(p);
    if (!stem) continue;
    // CPU libraries are matched by their beginning, so that a variant such as
    // "libggml-cpu-haswell.so" counts too. A GPU library needs the exact name.
    if (backend == "cpu") {
      if (stem->starts_with("runtime/libggml-cpu")) return true;
    } else if (*stem == "runtime/libggml-" + backend) {
      return true;
    }
  }
  return false;
}

// What a start hands to its attempts. The pack's paths, the port and the key stay the same from
// one backend to the next, while `device` and `layers` are set for each attempt.
// `configured_layers` keeps the layer setting itself, which `ai_start_engine` later compares, even
// where an attempt uses another count.
struct SpawnRequest {
  std::optional<std::string> device;
  std::string server, model, projector, chat_template;
  std::uint16_t port = 0;
  std::string key;
  std::uint32_t context_tokens = 0;
  std::uint32_t parallel_slots = 0;
  std::uint32_t layers = 0;
  std::optional<std::uint32_t> micro_batch;
  PackRuntimeProfile profile;
  std::uint64_t idle_minutes = 0;
  std::uint32_t configured_layers = 0;
};

// The server's arguments. The bearer key is not among them: it reaches the
// server through LLAMA_API_KEY, so that no process listing shows it.
std::vector<std::string> server_arguments(const SpawnRequest& r) {
  std::vector<std::string> a = {"--host", "127.0.0.1", "--port", std::to_string(r.port),
                                "--model", r.model, "--mmproj", r.projector, "--chat-template-file", r.chat_template,
                                "--jinja", "--reasoning", "on", "--ctx-size", std::to_string(r.context_tokens),
                                "--parallel", std::to_string(r.parallel_slots), "--no-webui",
                                "--n-gpu-layers", std::to_string(r.layers)};
  for (auto& arg : runtime_profile_server_args(r.profile, r.micro_batch)) a.push_back(std::move(arg));
  // With no GPU layers the device is "none", whatever the request holds. Switching colours off
  // keeps escape codes out of the lines that are searched for evidence.
  a.insert(a.end(), {"--device", r.layers == 0 ? std::string("none") : r.device.value_or("none"),
                     "--log-verbosity", "4", "--log-colors", "off"});
  return a;
}

// A start whose recorded server another start's server replaced: that one
// wins, and this start waits for it (never a code that leaves the engine).
constexpr const char* kSuperseded = "AI_ENGINE_SUPERSEDED";

// Starts one server for one backend attempt; `attempt` is set to its child, so
// that a failure stops that server and never another start's.
std::expected<void, std::string> spawn_engine_process(AiState& state, const SpawnRequest& r,
                                                      const std::shared_ptr<BackendEvidence>& evidence,
                                                      std::shared_ptr<RegisteredChild>& attempt) {
  // A backend of "unknown" availability has no device name. With GPU layers there would be nothing
  // to confirm later, so the attempt ends before a server is spawned.
  if (r.layers > 0 && !r.device) return std::unexpected("AI_BACKEND_PROBE_FAILED");
  platform::ChildSpec spec{r.server, server_arguments(r), {{"LLAMA_API_KEY", r.key}}};
  auto registered = spawn_registered_process(state, spec, "inference");
  if (!registered) return std::unexpected(registered.error());
  // Set before the first wait, so that the caller has the child even if this call fails. Until the
  // registration moves into the engine record, a return ends it and thereby stops the server.
  attempt = registered->child();
  int streams = 0;
  {
    std::lock_guard guard(registered->child()->lock);
    auto out = registered->child()->child->take_stdout();
    auto err = registered->child()->child->take_stderr();
    streams = (out ? 1 : 0) + (err ? 1 : 0);
    // Both pipes are drained from the start, since a full one would block the server.
    start_output_reader(std::move(out), evidence, state.diagnostics, "stdout");
    start_output_reader(std::move(err), evidence, state.diagnostics, "stderr");
  }
  // A server that fails at once is told apart before it is recorded as the engine (its exit watched
  // every few milliseconds through the grace period, not after it).
  PollPause grace_pause(state.timings.start_grace);
  for (const auto grace_end = std::chrono::steady_clock::now() + state.timings.start_grace;;) {
    auto exited = poll_engine_exit(*registered->child());
    if (!exited) return std::unexpected(exited.error());
    if (*exited) {
      await_output_end(*evidence, streams);
      return std::unexpected("AI_ENGINE_START_FAILED");
    }
    // A healthy server ends the grace period early. Otherwise it runs out, and the server is
    // recorded although it is not ready yet.
    if (std::chrono::steady_clock::now() >= grace_end || health_ready("http://127.0.0.1:" + std::to_string(r.port), r.key)) break;
    std::this_thread::sleep_for(grace_pause.next());
  }
  // Kept separately because the move below empties `registered`; by this pointer the start
  // recognizes its own server later.
  const auto child = registered->child();
  EngineProcess record{"http://127.0.0.1:" + std::to_string(r.port), r.key, r.profile, r.micro_batch, state.now(),
                       idle_timeout_from_minutes(r.idle_minutes), std::move(*registered), r.configured_layers};
  {
    std::lock_guard guard(state.engine_lock);
    if (state.stopping) return std::unexpected("AI_ENGINE_STOPPED");  // the record ends here and stops the child
    // If another start's engine is in the slot, assigning over it stops that server, and that
    // start then finds a foreign child here and ends with `kSuperseded`. The new record has
    // `ready` false, which makes other starts with the same profile wait for it.
    state.engine = std::move(record);
  }
  // The server is given readiness_polls times readiness_interval to load its model, polled ever less often.
  const auto readiness_end = std::chrono::steady_clock::now() + state.timings.readiness_interval * state.timings.readiness_polls;
  PollPause readiness_pause(state.timings.readiness_interval);
  for (;;) {
    if (std::chrono::steady_clock::now() >= readiness_end) {
      // Empties the slot only if it still holds this child, so a server that has replaced it keeps
      // running.
      stop_engine_of(state, child);
      return std::unexpected("AI_ENGINE_START_TIMEOUT");
    }
    if (state.generation_cancel) {
      stop_engine_of(state, child);
      return std::unexpected("AI_GENERATION_CANCELLED");
    }
    std::string base, key;
    bool exited = false;
    {
      // The check of the owner, the copies and the exit test belong to one look at the slot. The
      // lock is released before the health request.
      std::lock_guard guard(state.engine_lock);
      // The record must still be this start's own server.
      if (!state.engine) return std::unexpected("AI_ENGINE_NOT_RUNNING");
      if (state.engine->process.child() != child) return std::unexpected(kSuperseded);
      base = state.engine->base_url;
      key = state.engine->api_key;
      auto gone = poll_engine_exit(*child);
      if (!gone) return std::unexpected(gone.error());
      if (*gone) {
        // Ends the record, so that no later start finds a dead server in the slot.
        std::optional<EngineProcess> taken;
        taken.swap(state.engine);
        exited = true;
      }
    }
    if (exited) {
      await_output_end(*evidence, streams);
      return std::unexpected("AI_ENGINE_START_FAILED");
    }
    if (health_ready(base, key)) break;
    std::this_thread::sleep_for(readiness_pause.next());
  }
  // A start without GPU layers has no device to prove and is done here.
  if (r.layers == 0) return {};
  // The server may be healthy before the reader threads have classified the lines that name its
  // device, so the proof is awaited for up to 50 pauses. The check after the loop covers the last
  // pause.
  for (int i = 0; i < 50; ++i) {
    if (evidence_confirms(*evidence, *r.device)) return {};
    if (state.stopping) return std::unexpected("AI_ENGINE_STOPPED");
    if (state.generation_cancel) return std::unexpected("AI_GENERATION_CANCELLED");
    std::this_thread::sleep_for(state.timings.device_wait);
  }
  if (evidence_confirms(*evidence, *r.device)) return {};
  return std::unexpected("AI_BACKEND_EVIDENCE_MISSING");
}

// After another start's server replaced this start's: its outcome is this start's.
std::expected<void, std::string> await_winning_start(AiState& state, const PackRuntimeProfile& profile,
                                                     std::uint64_t idle_minutes) {
  // The other server may be gone by now or have a different profile. Both come back as false and
  // are reported as not running.
  auto reused = reuse_recorded_engine(state, profile, idle_minutes);
  if (!reused) return std::unexpected(reused.error());
  if (!*reused) return std::unexpected("AI_ENGINE_NOT_RUNNING");
  return {};
}

// Unloads an idle engine in the background and ends once it finds the slot empty; the next
// successful start launches a new one. It holds only a weak reference while asleep, so it does not
// keep the state alive.
void watchdog(std::weak_ptr<AiState> weak, std::chrono::seconds interval) {
  for (;;) {
    std::this_thread::sleep_for(interval);
    auto state = weak.lock();
    if (!state) return;
    if (!stop_engine_if_idle(*state)) return;
    // Declared after `state`, so the lock is released before the reference, which may be the last
    // one to the state.
    std::lock_guard guard(state->engine_lock);
    if (!state->engine) return;
  }
}

}  // namespace

std::string decode_utf8_lossy(std::string_view bytes) { return to_text(bytes); }

void read_pipe_lines(platform::UniqueFd fd, const std::function<void(std::string_view)>& on_line) {
  read_lines(std::move(fd), on_line);
}

std::expected<std::uint16_t, std::string> choose_loopback_port() { return choose_port(); }

// A backend without a device gets a null `device`, so the key is present in either case.
Json availability_to_json(const std::vector<BackendAvailability>& list) {
  Json out = Json::array();
  for (const auto& a : list) {
    out.push_back(Json{{"backend", a.backend},
                       {"availability", a.availability},
                       {"device", a.device ? Json(*a.device) : Json(nullptr)}});
  }
  return out;
}

std::optional<DeviceLine> parse_device_line(std::string_view line) {
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) line.remove_prefix(1);
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.remove_suffix(1);
  // "CUDA0: name" gives the backend "cuda" and the device "CUDA0". Without a colon the whole line
  // is the token, which lets `classify_engine_log_line` pass in a single word.
  const std::string_view token = line.substr(0, line.find(':'));
  if (token.size() < 4) return std::nullopt;
  std::string backend;
  std::size_t prefix = 0;
  if (token.starts_with("CUDA")) {
    backend = "cuda";
    prefix = 4;
  } else if (token.size() >= 6 && token.starts_with("Vulkan")) {
    backend = "vulkan";
    prefix = 6;
  } else {
    return std::nullopt;
  }
  // The number is required: a bare "Vulkan" or a "CUDAx" is not a device.
  const std::string_view digits = token.substr(prefix);
  if (digits.empty()) return std::nullopt;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  return DeviceLine{backend, std::string(token)};
}

std::vector<BackendAvailability> select_backend_candidates(const std::vector<BackendAvailability>& list,
                                                           const std::string& mode) {
  std::vector<BackendAvailability> out;
  for (const auto& a : list) {
    // An "unknown" backend stays a candidate. The order of the list is kept and becomes the order
    // of the attempts.
    if (a.availability != "unavailable" && (mode == "auto" || a.backend == mode)) out.push_back(a);
  }
  return out;
}

// Runs the pack's server with `--list-devices` and combines what it prints with the libraries in
// the pack. A failed spawn is not an error in itself: a GPU backend whose library is present then
// ends up "unknown", and the CPU is judged by its library alone.
std::expected<std::vector<BackendAvailability>, std::string> probe_backends(AiState& state, const PackDescriptor& pack,
                                                                            const std::string& folder,
                                                                            std::optional<CancelFlag> cancel) {
  auto server = join_pack_path(folder, pack.server_path);
  if (!server) return std::unexpected(server.error());
  std::string output;
  bool success = false;
  auto registered = spawn_registered_process(state, platform::ChildSpec{*server, {"--list-devices"}, {}},
                                             "backend-probe");
  if (registered) {
    platform::UniqueFd out, err;
    {
      std::lock_guard guard(registered->child()->lock);
      out = registered->child()->child->take_stdout();
      err = registered->child()->child->take_stderr();
    }
    std::string out_text, err_text;
    // Read while the child runs, as more output than a pipe can hold would otherwise block it
    // until the time limit.
    std::thread out_reader([&] { out_text = capture(std::move(out)); });
    std::thread err_reader([&] { err_text = capture(std::move(err)); });
    std::optional<std::string> failure;
    // The probe prints its devices and ends: its end is watched every few milliseconds at first.
    const auto probe_end = std::chrono::steady_clock::now() + state.timings.probe_poll * 100;
    PollPause pause(state.timings.probe_poll);
    while (std::chrono::steady_clock::now() < probe_end) {
      // `success` stays false when the loop ends here or at the time limit.
      if (state.stopping || (cancel && cancel->flag->load())) break;
      auto gone = poll_engine_exit(*registered->child());
      if (!gone) {
        failure = gone.error();
        break;
      }
      if (*gone) {
        std::lock_guard guard(registered->child()->lock);
        // A child that is still ending may have no exit status yet, which counts as no success.
        auto code = registered->child()->child->try_wait();
        success = code && *code && **code == 0;
        break;
      }
      std::this_thread::sleep_for(pause.next());
    }
    // Must come before the joins: the readers finish when the write ends of the pipes close, and a
    // child that still runs would keep them open.
    stop_engine_process(*registered->child(), *state.diagnostics);
    out_reader.join();
    err_reader.join();
    *registered = RegisteredProcess();
    if (failure) return std::unexpected(*failure);
    output = out_text + err_text;
  }
  if (state.stopping) return std::unexpected("AI_ENGINE_STOPPED");
  if (cancel && cancel->flag->load()) return std::unexpected(cancel->code);
  std::vector<DeviceLine> lines;
  std::size_t start = 0;
  // For "a", a line feed and "b", the lines start at 0 and 2; then `start` becomes 4, past the
  // size of 3, and the loop ends. Text after the last line feed is thus read as well.
  while (start <= output.size()) {
    auto end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    std::string_view line(output.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (auto d = parse_device_line(line)) lines.push_back(*d);
    start = end + 1;
  }
  // A zero exit code is not enough; the heading of the list must be there too, even if no device
  // follows it.
  success = success && output.find("Available devices:") != std::string::npos;
  std::vector<BackendAvailability> result;
  // In "auto" mode this is also the order of the attempts, with the CPU last.
  for (const char* backend : {"cuda", "vulkan", "cpu"}) {
    BackendAvailability a{backend, "unavailable", std::nullopt};
    const bool library = library_present(pack, backend);
    if (std::string_view(backend) == "cpu") {
      a.availability = library ? "available" : "unavailable";
    } else {
      for (const auto& l : lines) {
        // The first device listed for the backend is the one used.
        if (l.backend == backend) {
          a.device = l.device;
          break;
        }
      }
      // A listed device is enough, even if the probe failed. Without one, a successful probe means
      // "unavailable", while a failed one leaves the matter open if the library is there.
      if (a.device) a.availability = "available";
      else if (library && !success) a.availability = "unknown";
    }
    result.push_back(std::move(a));
  }
  return result;
}

// Success means that a recorded server has answered its health check and, where it was started
// with GPU layers, has shown its device in the log. Reading the profile comes first, because it
// decides whether a running server can be reused.
std::expected<void, std::string> ensure_engine_running(AiState& state, std::uint64_t idle_minutes) {
  if (state.stopping) return std::unexpected("AI_ENGINE_STOPPED");
  // An engine past its idle time is unloaded first, so that the reuse below does not revive it.
  if (auto ok = stop_engine_if_idle(state); !ok) return ok;
  auto profile = read_pack_runtime_config(state);
  if (!profile) return std::unexpected(profile.error());
  auto reused = reuse_recorded_engine(state, *profile, idle_minutes);
  if (!reused) return std::unexpected(reused.error());
  if (*reused) return {};
  // Whatever is still in the slot can't be reused, for instance because its profile differs.
  if (auto ok = stop_running_engine(state); !ok) return ok;
  const auto started = std::chrono::steady_clock::now();
  auto pack = read_selected_manifest(state);
  if (!pack) return std::unexpected(pack.error());
  auto budgets = load_ai_runtime_config();
  if (!budgets) return std::unexpected(budgets.error());
  LayerConfig layers;
  std::optional<std::uint32_t> micro;
  std::optional<BackendConfigValue> requested;
  {
    // Copied together under the lock, so that this start works with one consistent set of
    // settings.
    std::lock_guard guard(state.settings_lock);
    layers = state.layer_setting;
    micro = state.micro_batch;
    requested = state.requested_backend;
  }
  log_runtime_profile(*state.diagnostics, *profile, micro);
  // The model must cover the whole configured context: 4096 tokens against a budget of 8192 are
  // refused before a server is started.
  if (effective_context_length(*pack) < budgets->context_tokens) {
    return std::unexpected("AI_PACK_MODEL_CONTEXT_INCOMPATIBLE");
  }
  state.diagnostics->event("engine-loading", {{"model_context_tokens", std::to_string(effective_context_length(*pack))},
                                              {"runtime_context_tokens", std::to_string(budgets->context_tokens)},
                                              {"parallel_slots", std::to_string(budgets->parallel_slots)},
                                              {"micro_batch_tokens", micro ? std::to_string(*micro) : "engine-default"}});
  store_ai_status(state, status_for_pack("loading", *pack));
  auto key = selected_model_key(state);
  if (!key) return std::unexpected("AI_PACK_MISSING");
  auto folder = installed_pack_dir(*key);
  if (!folder) return std::unexpected("AI_PACK_MISSING");
  SpawnRequest r;
  for (auto [out, rel] : {std::pair{&r.server, &pack->server_path}, std::pair{&r.model, &pack->model_path},
                          std::pair{&r.projector, &pack->projector_path}}) {
    auto path = join_pack_path(*folder, *rel);
    if (!path) return std::unexpected(path.error());
    *out = *path;
  }
  auto port = choose_port();
  if (!port) return std::unexpected(port.error());
  auto secret = generate_engine_secret();
  if (!secret) return std::unexpected(secret.error());
  auto tmpl = join_pack_path(*folder, pack->template_path);
  if (!tmpl) return std::unexpected(tmpl.error());
  r.chat_template = *tmpl;
  r.port = *port;
  r.key = *secret;
  r.context_tokens = budgets->context_tokens;
  r.parallel_slots = budgets->parallel_slots;
  r.micro_batch = micro;
  r.profile = *profile;
  r.idle_minutes = idle_minutes;
  r.configured_layers = layers.layers;
  const BackendConfigValue config = requested.value_or(default_backend_config(layers));
  auto probed = probe_backends(state, *pack, *folder, CancelFlag{&state.generation_cancel, "AI_GENERATION_CANCELLED"});
  if (!probed) return std::unexpected(probed.error());
  const auto candidates = select_backend_candidates(*probed, config.mode == "auto" ? "auto" : config.mode);
  // The answer when there is no candidate to try.
  std::string last_error = "AI_BACKEND_UNAVAILABLE";
  std::optional<std::pair<std::string, std::uint32_t>> success;
  std::shared_ptr<RegisteredChild> attempt;
  for (const auto& candidate : candidates) {
    if (state.stopping) return std::unexpected("AI_ENGINE_STOPPED");
    if (state.generation_cancel) return std::unexpected("AI_GENERATION_CANCELLED");
    r.layers = gpu_layers_for_backend(config, candidate.backend);
    r.device = r.layers > 0 ? candidate.device : std::optional<std::string>("none");
    state.diagnostics->event("engine-backend-attempt", {{"mode_requested", config.mode},
                                                        {"backend_attempted", candidate.backend},
                                                        {"device", r.device.value_or("unknown")},
                                                        {"gpu_layers_requested", std::to_string(r.layers)}});
    // New for each attempt, so that memory pressure seen on one backend is not blamed on the next.
    auto evidence = std::make_shared<BackendEvidence>();
    auto spawned = spawn_engine_process(state, r, evidence, attempt);
    if (spawned) {
      // A GPU backend with no layers to offload runs on the CPU and is therefore reported as
      // "cpu".
      success = std::pair{r.layers > 0 ? candidate.backend : std::string("cpu"), evidence->offloaded_layers.load()};
      break;
    }
    const std::string error = spawned.error();
    // Comes before the failure handling, because losing the slot to another start says nothing
    // about this backend.
    if (error == kSuperseded) return await_winning_start(state, *profile, idle_minutes);
    // Needed for failures that leave the server running in the slot, such as missing device
    // evidence.
    stop_engine_of(state, attempt);
    // Checked again, because a shutdown or cancel during the attempt can look like a failure of
    // the backend.
    if (state.stopping) return std::unexpected("AI_ENGINE_STOPPED");
    if (state.generation_cancel) return std::unexpected("AI_GENERATION_CANCELLED");
    // The more telling reason goes to the log, while the error passed on keeps the original code.
    const std::string reason = evidence->gpu_memory_pressure ? "gpu-memory-pressure"
                               : evidence->model_load_failed ? "model-load-failed"
                                                             : error;
    state.diagnostics->event("engine-backend-failed", {{"backend_attempted", candidate.backend}, {"reason", reason}});
    // A model that does not load is not tried on the other backends, even in "auto" mode.
    if (evidence->model_load_failed) return std::unexpected(error);
    // A backend chosen by hand has no fallback; its error is passed on behind the prefix.
    if (config.mode != "auto") return std::unexpected("AI_BACKEND_MANUAL_FAILED:" + error);
    last_error = error;
  }
  if (!success) {
    // A fixed mode without a candidate gives "AI_BACKEND_MANUAL_FAILED:AI_BACKEND_UNAVAILABLE".
    return std::unexpected(config.mode == "auto" ? last_error : "AI_BACKEND_MANUAL_FAILED:" + last_error);
  }
  std::thread(watchdog, state.self, state.timings.watchdog_interval).detach();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  state.diagnostics->event("engine-ready", {{"backend", success->first},
                                            {"gpu_layers_effective", std::to_string(success->second)},
                                            {"duration_ms", std::to_string(ms.count())}});
  AiStatus ready = status_for_pack("ready", *pack);
  ready.backend = success->first;
  ready.context_size = budgets->context_tokens;
  ready.engine_running = true;
  // Another start may have taken the slot since the last check. Nothing is marked or stored then,
  // and the outcome of that start is awaited instead.
  if (!mark_engine_ready(state, attempt, std::move(ready))) return await_winning_start(state, *profile, idle_minutes);
  return {};
}

}  // namespace nestkeep::local_ai
