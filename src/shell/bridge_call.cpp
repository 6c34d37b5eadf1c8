#include "shell/bridge_call.h"

#include <sodium.h>

#include "bridge/fast_json.h"

namespace nestkeep::shell {
namespace {

void wipe(std::string& text) {
  if (!text.empty()) sodium_memzero(text.data(), text.size());
}

}  // namespace

std::expected<CallBody, std::string> read_call_body(std::string& body) {
  Json parsed = bridge::parse_json_payload(body);
  const bool call = parsed.is_object() && parsed.contains("cmd") && parsed["cmd"].is_string();
  if (!call) {
    wipe(body);
    return std::unexpected(std::string(kMalformedCall));
  }
  CallBody out;
  out.name = parsed["cmd"].get<std::string>();
  const CatalogueEntry* entry = find_command(out.name);
  if (entry != nullptr && entry->carries_secret) wipe(body);
  auto args = parsed.find("args");
  out.args = args != parsed.end() ? std::move(*args) : Json::object();
  return out;
}

bool bearer_matches(std::optional<std::string_view> authorization, std::string_view secret) {
  constexpr std::string_view kBearer = "Bearer ";
  if (!authorization || authorization->size() != kBearer.size() + secret.size()) return false;
  const std::string_view given = *authorization;
  // Both parts compared in full, whatever the first one gave.
  const bool scheme = sodium_memcmp(given.data(), kBearer.data(), kBearer.size()) == 0;
  const bool key = sodium_memcmp(given.data() + kBearer.size(), secret.data(), secret.size()) == 0;
  return scheme && key;
}

std::string answer_text(CommandReply reply) {
  const std::string_view head = reply.ok ? R"({"ok":true,"result":)" : R"({"ok":false,"error":)";
  std::string out;
  out.reserve(head.size() + reply.json.size() + 1);
  out.append(head).append(reply.json).append("}");
  return out;
}

std::string error_answer(std::string_view message) {
  return R"({"ok":false,"error":)" + Json(std::string(message)).dump() + "}";
}

bool dispatch_call(Dispatcher& dispatcher, CallBody call, ReplyFn reply) {
  CommandCall command;
  command.name = std::move(call.name);
  command.payload_value = std::move(call.args);
  command.reply = std::move(reply);
  return dispatcher.invoke(std::move(command));
}

}  // namespace nestkeep::shell
