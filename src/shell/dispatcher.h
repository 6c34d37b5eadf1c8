#pragma once
// The command dispatcher: finds a command by its exact name and runs it.
// Synchronous commands run one at a time, in arrival order, on one dedicated
// thread; those that wait on an outside service on a few network threads of
// their own; asynchronous ones on a pool of workers. The reply callback is called
// once, from whichever thread ran the command; the transport moves it to where
// it must go.
#include <functional>
#include <optional>
#include <string>

#include "shell/app_state.h"
#include "shell/catalogue.h"
#include "shell/lifted_strings.h"
#include "shell/worker_pool.h"

namespace nestkeep::shell {

struct CommandReply {
  bool ok = false;
  std::string json;  // the result, or the rejection value (a JSON string for every command error)
  // When the call asked for it: the result's large strings (and the bytes
  // shown as large Base64 strings), left out of `json`.
  LiftedStrings lifted;
};

using ReplyFn = std::function<void(CommandReply)>;

struct CommandCall {
  std::string name;
  // The arguments as JSON text; nullopt when the call used a bytes payload.
  std::optional<std::string> payload_json;
  ReplyFn reply;
  // The arguments already parsed by the transport; used instead of the text when set.
  std::optional<Json> payload_value = std::nullopt;
  // Large strings of the arguments that the transport carried beside `payload_json`.
  std::optional<LiftedStrings> payload_strings = std::nullopt;
  // Whether the result's large strings go in the reply's `lifted` instead of its JSON.
  bool lift_result_strings = false;
};

// The answer to a call whose arguments or strings do not fit together.
inline constexpr const char* kMalformedCall = "Malformed bridge call";

// "Command {} not found", the answer for a name the dispatcher did not handle.
std::string command_not_found_text(std::string_view name);

// Zeroes the call text of a command whose arguments carry a secret.
void wipe_call_secrets(std::string_view name, std::optional<std::string>& payload_json);

// Decodes and runs one entry on the calling thread. The parsed arguments of a
// secret-carrying command are wiped before they are released.
CommandReply run_catalogue_entry(const CatalogueEntry& entry, const std::optional<std::string>& payload_json,
                                 bridge::CommandContext& ctx);
// The same with arguments the transport has parsed already.
CommandReply run_catalogue_entry_parsed(const CatalogueEntry& entry, Json payload, bridge::CommandContext& ctx);
// Runs one call as the dispatcher does: its text (with the strings carried
// beside it put in place) or its parsed arguments; the result's large
// strings lifted out when the call asks for it.
CommandReply run_call(const CatalogueEntry& entry, CommandCall& call, bridge::CommandContext& ctx);

class Dispatcher {
 public:
  Dispatcher(bridge::CommandContext ctx, std::size_t async_workers = 4);
  ~Dispatcher();
  Dispatcher(const Dispatcher&) = delete;
  Dispatcher& operator=(const Dispatcher&) = delete;

  // Handled (true) for every catalogue name; false, with the call released
  // unanswered, for any other name.
  bool invoke(CommandCall call);
  // Waits for queued work to finish and stops the threads.
  void shutdown();

 private:
  bridge::CommandContext ctx_;
  WorkerPool sync_pool_{1};  // one thread: synchronous commands in arrival order
  WorkerPool network_pool_{4};  // requests to outside services, side by side
  WorkerPool async_pool_;
};

}  // namespace nestkeep::shell
