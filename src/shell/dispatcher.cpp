#include "shell/dispatcher.h"

#include <sodium.h>

#include "bridge/fast_json.h"

namespace nestkeep::shell {

std::string command_not_found_text(std::string_view name) { return "Command " + std::string(name) + " not found"; }

namespace {

bool carries_secret(std::string_view name) {
  const CatalogueEntry* entry = find_command(name);
  return entry != nullptr && entry->carries_secret;
}

void wipe_string(std::string& s) {
  if (!s.empty()) sodium_memzero(s.data(), s.size());
  s.clear();
}

void wipe_bytes(std::vector<std::uint8_t>& b) {
  if (!b.empty()) sodium_memzero(b.data(), b.size());
  b.clear();
}

// Wipes every string and every binary value of a value, member names aside.
void wipe_json_strings(Json& value) {
  for_each_scalar(value, [](Json& v) {
    if (v.is_string()) wipe_string(v.get_ref<std::string&>());
    if (v.is_binary()) wipe_bytes(v.get_binary());
  });
}

}  // namespace

namespace {
CommandReply run_parsed(const CatalogueEntry& entry, Json* payload, bridge::CommandContext& ctx,
                        bool lift_result_strings = false);
}  // namespace

void wipe_call_secrets(std::string_view name, std::optional<std::string>& payload_json) {
  if (carries_secret(name) && payload_json) wipe_string(*payload_json);
}

CommandReply run_catalogue_entry(const CatalogueEntry& entry, const std::optional<std::string>& payload_json,
                                 bridge::CommandContext& ctx) {
  if (!payload_json) return run_parsed(entry, nullptr, ctx);
  Json payload = bridge::parse_json_payload(*payload_json);
  if (payload.is_discarded()) payload = Json();  // not an object: it has no members
  return run_parsed(entry, &payload, ctx);
}

CommandReply run_catalogue_entry_parsed(const CatalogueEntry& entry, Json payload, bridge::CommandContext& ctx) {
  return run_parsed(entry, &payload, ctx);
}

CommandReply run_call(const CatalogueEntry& entry, CommandCall& call, bridge::CommandContext& ctx) {
  const bool lift = call.lift_result_strings;
  if (call.payload_value) return run_parsed(entry, &*call.payload_value, ctx, lift);
  if (!call.payload_json) return run_parsed(entry, nullptr, ctx, lift);
  Json payload = bridge::parse_json_payload(*call.payload_json);
  if (payload.is_discarded()) payload = Json();  // not an object: it has no members
  if (call.payload_strings) {
    LiftedStrings& strings = *call.payload_strings;
    const bool placed = place_lifted_strings(payload, strings, entry.bytes_member);
    if (entry.carries_secret) {
      for (std::string& s : strings.strings) wipe_string(s);
      for (auto& b : strings.decoded) {
        if (b) wipe_bytes(*b);
      }
    }
    call.payload_strings.reset();
    if (!placed) {
      if (entry.carries_secret) wipe_json_strings(payload);
      CommandReply refused;
      refused.json = Json(kMalformedCall).dump();
      return refused;
    }
  }
  return run_parsed(entry, &payload, ctx, lift);
}

namespace {

CommandReply run_parsed(const CatalogueEntry& entry, Json* payload_ptr, bridge::CommandContext& ctx,
                        bool lift_result_strings) {
  Json empty;
  Json& payload = payload_ptr ? *payload_ptr : empty;
  bridge::CommandArgs args{entry.name, payload_ptr ? &payload : nullptr};
  CommandResult result;
  try {
    // Refused before any body (or any recursive walk) sees the arguments.
    if (payload_ptr && bridge::json_nesting_depth(payload) > bridge::kMaxArgumentNesting) {
      result = std::unexpected(bridge::too_deep_text(entry.name));
    } else {
      result = entry.run(args, ctx);
    }
  } catch (const std::exception& e) {
    result = std::unexpected(std::string(e.what()));
  } catch (...) {
    result = std::unexpected(std::string("command failed"));
  }
  if (entry.carries_secret) wipe_json_strings(payload);
  CommandReply reply;
  try {
    if (result) {
      reply.ok = true;
      if (lift_result_strings) reply.lifted = lift_large_strings(*result);
      write_bytes_as_base64(*result);  // what was not carried apart
      reply.json = bridge::dump_json_compact(*result);
    } else {
      reply.ok = false;
      reply.json = Json(result.error()).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
  } catch (const std::exception& e) {
    reply.ok = false;
    reply.json = Json(std::string(e.what())).dump(-1, ' ', false, Json::error_handler_t::replace);
    reply.lifted = {};
  }
  return reply;
}

}  // namespace

Dispatcher::Dispatcher(bridge::CommandContext ctx, std::size_t async_workers) : ctx_(ctx), async_pool_(async_workers) {}

Dispatcher::~Dispatcher() { shutdown(); }

bool Dispatcher::invoke(CommandCall call) {
  const CatalogueEntry* entry = find_command(call.name);
  if (entry == nullptr) return false;
  WorkerPool& pool = entry->kind == CommandKind::Sync      ? sync_pool_
                     : entry->kind == CommandKind::Network ? network_pool_
                                                           : async_pool_;
  // A call that arrives while the pool stops is dropped: the process is ending.
  pool.post([this, entry, call = std::move(call)]() mutable {
    CommandReply reply = run_call(*entry, call, ctx_);
    wipe_call_secrets(call.name, call.payload_json);
    if (call.reply) call.reply(std::move(reply));
  });
  return true;
}

void Dispatcher::shutdown() {
  sync_pool_.stop();
  network_pool_.stop();
  async_pool_.stop();
}

}  // namespace nestkeep::shell
