/*
 * Turns one checked HTTP request into a JSON-RPC answer. Simple methods are answered on the spot;
 * tools/list and tools/call go through forward_to_page, which registers a ReplySlot under the
 * request key, emits the event and blocks its thread until the slot is filled, dropped or out of
 * time. complete_pending_request and release_pending_requests work the other side of that wait.
 * The map of slots is guarded by pending_mutex and each slot's contents by its own mutex, and the
 * two are never held together here.
 */
#include "mcp/mcp_jsonrpc.h"

#include "mcp/mcp_clients.h"
#include "mcp/mcp_log.h"
#include "text/bounded_json.h"

namespace nestkeep::mcp {
namespace {

constexpr char kServerVersion[] = "1.7.6";

// JSON-RPC errors also leave through here with the default HTTP status 200; the error is told in
// the body alone. Invalid UTF-8 in a string is written as the replacement character, where the
// default handler of dump would throw.
McpHttpResponse json_answer(const nlohmann::json& message) {
  McpHttpResponse r;
  r.body = message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return r;
}

// nlohmann::json keeps members sorted, so every answer reads
// {"error"|"id"|"jsonrpc"|"result"} in that order, nested objects too.
nlohmann::json answer_with_result(const nlohmann::json& id, nlohmann::json result) {
  return nlohmann::json{{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}};
}
nlohmann::json answer_with_error(const nlohmann::json& id, nlohmann::json error) {
  return nlohmann::json{{"jsonrpc", "2.0"}, {"id", id}, {"error", std::move(error)}};
}
nlohmann::json error_object(int code, const char* message) { return nlohmann::json{{"code", code}, {"message", message}}; }

nlohmann::json server_description(const char* protocol_version) {
  return nlohmann::json{{"protocolVersion", protocol_version},
                        {"serverInfo", {{"name", "nestkeep"}, {"version", kServerVersion}}},
                        {"capabilities", {{"tools", {{"listChanged", false}}}}}};
}

const nlohmann::json* pointer(const nlohmann::json& value, const char* path) {
  const nlohmann::json::json_pointer p(path);
  if (!value.contains(p)) return nullptr;
  return &value.at(p);
}

// technical_result is the log's result code; an empty one tells handle_mcp_jsonrpc to write no
// request_completed record.
struct Forwarded {
  nlohmann::json answer;
  std::string technical_result;
};

Forwarded forward_to_page(const nlohmann::json& request, const std::string& method, const McpHttpRequest& http,
                          bridge::AppHandle& app, McpServerState& state, const McpConnectionIds& ids,
                          const std::string& client_name, const std::string& client_version) {
  const nlohmann::json& id = request["id"];
  std::string protocol = kFallbackProtocolVersion;
  if (auto it = http.head.headers.find("mcp-protocol-version"); it != http.head.headers.end()) protocol = it->second;
  record_mcp_client(state, client_name, client_version);

  // The slot is shared because either side may leave first: complete_pending_request can have
  // taken it from the map while this thread gives up waiting. It must be in the map before the
  // event goes out, or a quick reply would find no key and be refused as expired.
  auto slot = std::make_shared<ReplySlot>();
  {
    std::lock_guard lock(state.pending_mutex);
    state.pending_requests[ids.request_key] = slot;
  }
  Json payload;
  payload["requestKey"] = ids.request_key;
  payload["method"] = method;
  // The params as received, member order kept.
  Json params = Json::object();
  if (auto it = request.find("params"); it != request.end()) params = Json::parse(it->dump());
  payload["params"] = std::move(params);
  payload["protocolVersion"] = protocol;
  payload["clientName"] = client_name;
  payload["clientVersion"] = client_version;
  try {
    app.emit_event(kMcpRequestEvent, payload);
  } catch (...) {
    std::lock_guard lock(state.pending_mutex);
    state.pending_requests.erase(ids.request_key);
    return {answer_with_error(id, error_object(-32603, "Application bridge unavailable")), ""};
  }

  std::optional<Json> reply;
  {
    std::unique_lock lock(slot->mutex);
    slot->ready.wait_for(lock, state.timings.forward_timeout, [&] { return slot->reply.has_value() || slot->dropped; });
    // Without a reply the slot is marked abandoned under its mutex, so a completion that already
    // took it from the map but has not locked it yet reports mcp_request_expired instead of a
    // success nobody reads.
    if (slot->reply) reply = std::move(slot->reply);
    else slot->abandoned = true;
  }
  if (!reply) {
    std::lock_guard lock(state.pending_mutex);
    auto it = state.pending_requests.find(ids.request_key);
    // The entry may already be gone, taken by a completion or a release; the comparison makes sure
    // that only this request's own slot is erased.
    if (it != state.pending_requests.end() && it->second == slot) state.pending_requests.erase(it);
    return {answer_with_error(id, error_object(-32001, "Application request timed out")), "timeout"};
  }
  // The page's values pass through with their members sorted.
  const nlohmann::json page = nlohmann::json::parse(reply->dump(-1, ' ', false, Json::error_handler_t::replace));
  if (page.is_object() && page.contains("error")) return {answer_with_error(id, page["error"]), "protocol_error"};
  nlohmann::json result = nullptr;
  if (page.is_object() && page.contains("result")) result = page["result"];
  // Worked out before result is moved into the answer. Only a boolean true counts: an isError
  // given as a string is logged as success.
  const bool business_error =
      result.is_object() && result.contains("isError") && result["isError"].is_boolean() && result["isError"].get<bool>();
  return {answer_with_result(id, std::move(result)), business_error ? "business_error" : "success"};
}

}  // namespace

// Each byte that is not a UTF-8 continuation byte (10xxxxxx) starts a character, and the cut falls
// just before the first character past the limit, so no character is split. With limit 1, the
// bytes C3 A9 61 give C3 A9: C3 is counted, A9 is skipped, and 61 finds the count at the limit.
std::string first_characters(const std::string& text, std::size_t limit) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (count == limit) return text.substr(0, i);
      ++count;
    }
  }
  return text;
}

std::pair<std::string, std::string> read_mcp_client_info(const nlohmann::json& request) {
  // In a JSON pointer ~1 stands for a slash inside a member name, so this looks up one member of
  // _meta, not two levels.
  const nlohmann::json* info = pointer(request, "/params/_meta/io.modelcontextprotocol~1clientInfo");
  if (info == nullptr) info = pointer(request, "/params/clientInfo");
  std::string name = "MCP client";
  std::string version;
  if (info != nullptr && info->is_object()) {
    if (auto it = info->find("name"); it != info->end() && it->is_string()) name = it->get<std::string>();
    if (auto it = info->find("version"); it != info->end() && it->is_string()) version = it->get<std::string>();
  }
  return {first_characters(name, 80), first_characters(version, 40)};
}

McpHttpResponse handle_mcp_jsonrpc(const McpHttpRequest& http, bridge::AppHandle& app, McpServerState& state,
                                   const McpConnectionIds& ids) {
  nlohmann::json request = text::parse_bounded_json<nlohmann::json>(http.body);
  if (request.is_discarded()) return json_answer(answer_with_error(nullptr, error_object(-32700, "Parse error")));
  // Batches are not served: the client gets an answer it can read instead of
  // waiting for one that never comes.
  if (request.is_array()) return json_answer(answer_with_error(nullptr, error_object(-32600, "Invalid Request")));
  // A message without an id is a notification and gets no JSON-RPC answer. The test comes before
  // the method is read, so even a tools/call without an id is acknowledged and not forwarded.
  if (!request.is_object() || !request.contains("id")) {
    McpHttpResponse accepted;
    accepted.status = 202;
    accepted.reason = "Accepted";
    accepted.content_type = "text/plain";
    return accepted;
  }
  const nlohmann::json& id = request["id"];
  std::string method;
  if (auto it = request.find("method"); it != request.end() && it->is_string()) method = it->get<std::string>();

  if (method == "server/discover") return json_answer(answer_with_result(id, server_description(kLatestProtocolVersion)));
  if (method == "initialize") {
    const nlohmann::json* version = pointer(request, "/params/protocolVersion");
    const bool latest = version != nullptr && version->is_string() && version->get<std::string>() == kLatestProtocolVersion;
    return json_answer(
        answer_with_result(id, server_description(latest ? kLatestProtocolVersion : kFallbackProtocolVersion)));
  }
  if (method == "ping") return json_answer(answer_with_result(id, nlohmann::json::object()));
  if (method != "tools/list" && method != "tools/call") {
    return json_answer(answer_with_error(id, error_object(-32601, "Method not found")));
  }
  auto [name, version] = read_mcp_client_info(request);
  Forwarded forwarded = forward_to_page(request, method, http, app, state, ids, name, version);
  if (!forwarded.technical_result.empty()) {
    write_mcp_log_record(state, McpLogRecord{.event = "request_completed",
                                             .connection_id = ids.connection_id,
                                             .correlation_id = ids.request_key,
                                             .method = method,
                                             .client = name,
                                             .http_status = 200,
                                             .technical_result = forwarded.technical_result,
                                             .duration = std::chrono::steady_clock::now() - ids.opened,
                                             .detailed_only = false});
  }
  return json_answer(forwarded.answer);
}

std::expected<void, std::string> complete_pending_request(McpServerState& state, const std::string& request_key,
                                                          const Json& response) {
  std::shared_ptr<ReplySlot> slot;
  {
    // Taking the slot out of the map under the lock makes the first completion the only one: a
    // second call with the same key finds nothing.
    std::lock_guard lock(state.pending_mutex);
    auto it = state.pending_requests.find(request_key);
    if (it == state.pending_requests.end()) return std::unexpected("mcp_request_expired");
    slot = std::move(it->second);
    state.pending_requests.erase(it);
  }
  std::lock_guard lock(slot->mutex);
  if (slot->abandoned || slot->dropped) return std::unexpected("mcp_request_expired");
  slot->reply = response;
  slot->ready.notify_all();
  return {};
}

void release_pending_requests(McpServerState& state) {
  std::map<std::string, std::shared_ptr<ReplySlot>> released;
  {
    std::lock_guard lock(state.pending_mutex);
    // Swapping the map out keeps pending_mutex held only briefly; the waiters woken below need it
    // to look for their entry.
    released.swap(state.pending_requests);
  }
  for (auto& [key, slot] : released) {
    std::lock_guard lock(slot->mutex);
    slot->dropped = true;
    slot->ready.notify_all();
  }
}

}  // namespace nestkeep::mcp
