// The inference server's child processes, registry, log classification,
// runtime profile, stop, idle unload and exit.
#include "local_ai/engine.h"

#include <openssl/evp.h>
#include <poll.h>

#include <algorithm>
#include <thread>

#include "local_ai/ai_state_members.h"
#include "local_ai/pack_files.h"
#include "local_ai/pack_install.h"
#include "local_ai/pack_paths.h"
#include "local_ai/strict_json.h"
#include "platform/file_stream.h"
#include "platform/secure_random.h"

namespace nestkeep::local_ai {
namespace {

// Turns a pack's runtime profile into server arguments, owns the server's child processes and
// reads evidence out of their log lines. A spawned child is entered in the state's registry under
// its pid and handed out as a RegisteredProcess, whose end stops the child and drops the entry.
// The running engine sits in `state.engine` under `engine_lock` and holds such a registration, so
// emptying that slot is what stops a server. Shutdown sets `stopping` first and empties the
// registry afterwards, while spawning checks `stopping` under the registry's lock, so no child
// slips in between.
std::string lower_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool contains(std::string_view haystack, std::string_view needle) { return haystack.find(needle) != std::string_view::npos; }

void log_stop_failed(DiagnosticLogger& log, const std::string& kind, const char* stage) {
  log.event("engine-stop-failed", {{"process_kind", kind}, {"stage", stage}});
}

}  // namespace

// --- Runtime profile ----------------------------------------------------------

std::expected<PackRuntimeProfile, std::string> parse_distributed_profile(std::string_view bytes) {
  const auto invalid = [] { return std::unexpected(std::string("AI_PACK_MANIFEST_INVALID")); };
  auto doc = parse_json_text(bytes, /*refuse_repeated_keys=*/true);
  if (!doc) return invalid();
  // The indexes below follow the order of the names in this list, so the two must be changed
  // together.
  auto f = record_fields(*doc, {"schemaVersion", "cacheTypeK", "cacheTypeV", "batchSize", "microbatchSize"},
                         /*ignore_other_keys=*/true);
  if (!f) return invalid();
  auto schema = json_text((*f)[0]);
  auto k = json_text((*f)[1]);
  auto v = json_text((*f)[2]);
  auto batch = json_u32((*f)[3]);
  auto micro = json_u32((*f)[4]);
  const auto cache_ok = [](const std::optional<std::string>& t) { return t && (*t == "q8_0" || *t == "f16"); };
  // The micro-batch may not exceed the batch: 512 with a batch of 2048 passes, 2048 with a batch
  // of 512 is refused. Each optional is tested before its value is read, so a missing field fails
  // here too.
  if (!schema || *schema != "1.0.0" || !cache_ok(k) || !cache_ok(v) || !batch || *batch < 1 || *batch > 65536 ||
      !micro || *micro < 1 || *micro > *batch) {
    return invalid();
  }
  return PackRuntimeProfile{k, v, batch, micro};
}

std::expected<PackRuntimeProfile, std::string> read_pack_runtime_config(AiState& state) {
  auto key = selected_model_key(state);
  if (!key) return std::unexpected("AI_PACK_MISSING");
  return read_pack_runtime_config_for(*key);
}

// Finds the profile's entry in the pack's file list and parses the file only after its size and
// digest match that entry. No entry is a valid case, whereas a second entry for the same path is
// an error.
std::expected<PackRuntimeProfile, std::string> read_pack_runtime_config_for(const std::string& model_key) {
  auto pack = load_installed_model(model_key);
  if (!pack) return std::unexpected(pack.error());
  const PackFile* profile = nullptr;
  for (const auto& f : pack->files) {
    if (f.path != "integration/runtime-config.json") continue;
    if (profile) return std::unexpected("AI_PACK_MANIFEST_INVALID");
    profile = &f;
  }
  if (!profile) return PackRuntimeProfile{};
  if (profile->size_bytes < 1 || profile->size_bytes > 65536) return std::unexpected("AI_PACK_MANIFEST_INVALID");
  auto folder = installed_pack_dir(model_key);
  if (!folder) return std::unexpected(folder.error());
  auto bytes = read_small_file(*folder + "/" + profile->path, 65537);
  if (!bytes || bytes->size() != profile->size_bytes || sha256_hex(*bytes) != profile->sha256) {
    return std::unexpected("AI_PACK_FILE_INVALID");
  }
  return parse_distributed_profile(*bytes);
}

// A field that is not set adds no argument, which leaves the choice to the server. `micro` goes
// before the profile: with 256 given and 512 in the profile, the result has `--ubatch-size 256`.
std::vector<std::string> runtime_profile_server_args(const PackRuntimeProfile& p, std::optional<std::uint32_t> micro) {
  std::vector<std::string> args;
  if (p.cache_type_k) args.insert(args.end(), {"--cache-type-k", *p.cache_type_k});
  if (p.cache_type_v) args.insert(args.end(), {"--cache-type-v", *p.cache_type_v});
  if (p.batch_size) args.insert(args.end(), {"--batch-size", std::to_string(*p.batch_size)});
  const auto ubatch = micro ? micro : p.microbatch_size;
  if (ubatch) args.insert(args.end(), {"--ubatch-size", std::to_string(*ubatch)});
  return args;
}

void log_runtime_profile(DiagnosticLogger& log, const PackRuntimeProfile& p, std::optional<std::uint32_t> micro) {
  const auto text = [](const auto& v) -> std::string {
    if (!v) return "engine-default";
    // Chosen at compile time, because `std::to_string` does not take a string.
    if constexpr (std::is_same_v<std::decay_t<decltype(*v)>, std::string>) return *v;
    else return std::to_string(*v);
  };
  log.event("package-runtime-profile", {{"cache_type_k", text(p.cache_type_k)},
                                        {"cache_type_v", text(p.cache_type_v)},
                                        {"batch_size", text(p.batch_size)},
                                        {"microbatch_size", text(micro ? micro : p.microbatch_size)}});
}

// --- Children -------------------------------------------------------------------

RegisteredProcess& RegisteredProcess::operator=(RegisteredProcess&& other) noexcept {
  // The child held so far is stopped before the new one is taken over; a plain move of the members
  // would drop it while it still runs. Self-assignment must not get to `release`, which would stop
  // the very child that is to be kept.
  if (this != &other) {
    release();
    child_ = std::move(other.child_);
    state_ = std::move(other.state_);
    pid_ = other.pid_;
  }
  return *this;
}

// A default-made or moved-from object has no child and returns at once. The child is stopped
// before its entry is erased, so a shutdown that runs meanwhile still finds it in the registry.
void RegisteredProcess::release() {
  if (!child_) return;
  auto state = state_.lock();
  if (state) {
    stop_engine_process(*child_, *state->diagnostics);
    std::lock_guard guard(state->registry.lock);
    auto it = state->registry.children.find(pid_);
    // The stopped child's pid is free again and may already belong to a new child entered under
    // the same key, so the entry goes only if it still points to this child.
    if (it != state->registry.children.end() && it->second == child_) state->registry.children.erase(it);
  } else {
    // The state is gone or being destroyed, so there is no registry or logger to use and the child
    // is just killed.
    std::lock_guard guard(child_->lock);
    if (child_->child) child_->child->kill_and_wait();
  }
  child_.reset();
}

std::expected<RegisteredProcess, std::string> spawn_registered_process(AiState& state,
                                                                       const platform::ChildSpec& spec,
                                                                       const std::string& kind) {
  // Held from the check of `stopping` to the insertion. `stop_all_children` sets `stopping` before
  // it takes this lock, so it either finds the new child in the registry or makes this call fail.
  std::lock_guard guard(state.registry.lock);
  if (state.stopping) return std::unexpected("AI_ENGINE_STOPPED");
  auto child = platform::spawn_child(spec);
  if (!child) return std::unexpected("AI_ENGINE_START_FAILED");
  auto entry = std::make_shared<RegisteredChild>();
  const auto pid = static_cast<std::uint32_t>((*child)->pid());
  entry->child = std::move(*child);
  entry->kind = kind;
  state.registry.children[pid] = entry;
  return RegisteredProcess(entry, state.self, pid);
}

std::expected<bool, std::string> poll_engine_exit(RegisteredChild& c) {
  std::lock_guard guard(c.lock);
  // An entry without a child counts as ended.
  if (!c.child) return true;
  auto status = c.child->try_wait();
  if (!status) return std::unexpected("AI_ENGINE_START_FAILED");
  // A server killed a moment ago may still be tearing its threads down: it
  // is gone all the same, and must not be reused.
  return status->has_value() || c.child->has_ended_or_is_ending();
}

// A child that has already ended is left alone. When its status can't be read, the failure is
// logged and the kill goes ahead all the same.
void stop_engine_process(RegisteredChild& c, DiagnosticLogger& log) {
  std::lock_guard guard(c.lock);
  if (!c.child) return;
  auto status = c.child->try_wait();
  if (!status) log_stop_failed(log, c.kind, "inspect");
  else if (status->has_value()) return;
  c.child->kill_and_wait();
}

// Zero minutes means no idle unload, and longer times are capped at an hour, so 90 gives 3600
// seconds. The cap comes before the multiplication, which keeps a huge value from overflowing.
std::optional<std::chrono::seconds> idle_timeout_from_minutes(std::uint64_t minutes) {
  if (minutes == 0) return std::nullopt;
  return std::chrono::seconds(std::min<std::uint64_t>(minutes, 60) * 60);
}

std::expected<std::string, std::string> generate_engine_secret() {
  unsigned char bytes[32];
  if (!platform::secure_random_bytes(bytes, sizeof bytes)) return std::unexpected("AI_ENGINE_SECRET_FAILED");
  // Base64 turns 32 bytes into 11 groups of 4 characters, 44 in all, and `EVP_EncodeBlock` adds a
  // terminating zero, hence 45.
  unsigned char out[45] = {};
  EVP_EncodeBlock(out, bytes, sizeof bytes);
  return std::string(reinterpret_cast<char*>(out), 44);
}

// --- Log classification ----------------------------------------------------------

std::optional<std::uint32_t> parse_offload_line(std::string_view line) {
  const std::string lower = lower_ascii(line);
  if (!contains(lower, "offload") || !contains(lower, "layer") || !contains(lower, "to gpu")) return std::nullopt;
  // Digits before the word are skipped: "7: offloaded 33/35 layers to GPU" gives 33, the first
  // number after it.
  std::string_view rest = std::string_view(lower).substr(lower.find("offload"));
  std::size_t i = 0;
  while (i < rest.size()) {
    if (rest[i] < '0' || rest[i] > '9') {
      ++i;
      continue;
    }
    std::size_t j = i;
    std::uint64_t value = 0;
    bool overflow = false;
    while (j < rest.size() && rest[j] >= '0' && rest[j] <= '9') {
      value = value * 10 + static_cast<std::uint64_t>(rest[j] - '0');
      overflow = overflow || value > 0xFFFFFFFFull;
      ++j;
    }
    // A zero ends the search with nothing instead of moving on, so "0/35" is not read as 35. A
    // number beyond 32 bits is passed over and the next one is tried.
    if (!overflow) return value == 0 ? std::nullopt : std::optional<std::uint32_t>(static_cast<std::uint32_t>(value));
    i = j;
  }
  return std::nullopt;
}

// "Out of memory" by itself is not enough, since main memory can run out too; the line must also
// speak of device memory or name a GPU backend.
bool detect_out_of_memory(std::string_view line) {
  const std::string l = lower_ascii(line);
  if (contains(l, "erroroutofdevicememory") || contains(l, "out of device memory")) return true;
  if (contains(l, "device memory allocation") && contains(l, "failed")) return true;
  return (contains(l, "vulkan") || contains(l, "cuda")) &&
         (contains(l, "out of memory") || contains(l, "not enough memory") || contains(l, "failed to allocate"));
}

void classify_engine_log_line(BackendEvidence& e, std::string_view line) {
  if (auto n = parse_offload_line(line)) {
    // Keeps the highest count seen, as the readers of both output streams may report at the same
    // time. A failed exchange reloads `current`, so the loop ends once the stored count is at
    // least `*n`.
    std::uint32_t current = e.offloaded_layers.load();
    while (*n > current && !e.offloaded_layers.compare_exchange_weak(current, *n)) {
    }
  }
  if (detect_out_of_memory(line)) e.gpu_memory_pressure = true;
  constexpr std::string_view kUsing = "using device ";
  if (auto at = line.find(kUsing); at != std::string_view::npos) {
    std::string_view after = line.substr(at + kUsing.size());
    // If the phrase comes twice in one line, only the text up to the second one counts.
    if (auto again = after.find(kUsing); again != std::string_view::npos) after = after.substr(0, again);
    while (!after.empty() && (after.front() == ' ' || after.front() == '\t')) after.remove_prefix(1);
    const auto end = after.find_first_of(" \t\r\n");
    const std::string_view word = after.substr(0, end);
    // The word must be a device name and nothing else: "Vulkan0" is taken, but "Vulkan0:" is not,
    // because the parser cuts at the colon and the two then differ.
    if (auto device = parse_device_line(word); device && device->device == word) {
      std::lock_guard guard(e.lock);
      e.device = std::string(word);
    }
  }
  const std::string l = lower_ascii(line);
  if (contains(l, "invalid model") || contains(l, "invalid magic") || contains(l, "unknown model architecture") ||
      contains(l, "failed to open")) {
    e.model_load_failed = true;
  }
}

// A healthy server may still not use the requested device, so this asks for a nonzero layer count
// and for a log line that named that very device.
bool evidence_confirms(BackendEvidence& e, const std::string& device) {
  std::lock_guard guard(e.lock);
  return e.offloaded_layers.load() > 0 && e.device == device;
}

// --- Stop, idle, exit ---------------------------------------------------------------

std::expected<void, std::string> stop_running_engine(AiState& state) {
  // Held until the server has been stopped, so another start can't record its engine in the slot
  // while the old one is still ending.
  std::lock_guard guard(state.engine_lock);
  if (!state.engine) return {};
  std::optional<EngineProcess> taken;
  taken.swap(state.engine);
  taken.reset();  // ends the registration, which stops the server
  return {};
}

std::expected<void, std::string> stop_engine_if_idle(AiState& state) {
  std::optional<EngineProcess> taken;
  {
    // The idle engine is only moved out under the lock and is stopped after its release, so
    // waiting for the server's end does not hold up others that need the slot.
    std::lock_guard guard(state.engine_lock);
    // A request in flight keeps the engine, however old its last activity is.
    if (state.engine && state.in_flight.load() == 0 && state.engine->idle_timeout &&
        state.now() - state.engine->last_activity >= *state.engine->idle_timeout) {
      taken.swap(state.engine);
    }
  }
  if (taken) {
    state.diagnostics->event("engine-stopping", {{"reason", "idle"}});
    taken.reset();
  }
  return {};
}

// Each call lowers the in-flight count by one, so it must pair with one earlier raise. The time is
// refreshed before the count falls; in the other order, an idle check between the two could see no
// request and an old time, and stop the server.
void touch_engine_activity(AiState& state) {
  {
    std::lock_guard guard(state.engine_lock);
    if (state.engine) state.engine->last_activity = state.now();
  }
  state.in_flight.fetch_sub(1);
}

void stop_all_children(AiState& state, const char* reason) {
  // The first caller does the work; later ones return at once, even if it has not finished yet.
  if (state.stopping.exchange(true)) return;
  state.generation_cancel = true;
  state.calibration_cancel = true;
  state.diagnostics->event("engine-stopping", {{"reason", reason}});
  (void)stop_running_engine(state);
  // Children outside the engine slot, such as a running probe, are still in the registry and are
  // stopped from this copy, without holding the registry's lock while they end.
  std::map<std::uint32_t, std::shared_ptr<RegisteredChild>> taken;
  {
    std::lock_guard guard(state.registry.lock);
    taken.swap(state.registry.children);
  }
  for (auto& [pid, child] : taken) stop_engine_process(*child, *state.diagnostics);
}

AiState::~AiState() {
  stopping = true;
  generation_cancel = true;
  calibration_cancel = true;
  if (diagnostics) diagnostics->event("engine-stopping", {{"reason", "application-drop"}});
  std::map<std::uint32_t, std::shared_ptr<RegisteredChild>> taken;
  {
    std::lock_guard guard(registry.lock);
    taken.swap(registry.children);
  }
  for (auto& [pid, child] : taken) {
    std::lock_guard guard(child->lock);
    if (child->child) child->child->kill_and_wait();
  }
  std::lock_guard guard(engine_lock);
  // The weak reference to the state no longer locks at this point, so the engine's registration
  // takes the branch of `release` that needs neither registry nor logger.
  engine.reset();
}

}  // namespace nestkeep::local_ai
