#include "chat_script.h"

#include <fstream>
#include <sstream>

namespace standin_llama {

using Json = nlohmann::ordered_json;

ChatScript::ChatScript(const std::string& path) {
  std::ifstream in(path);
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  Json doc = Json::parse(text.str(), nullptr, false);
  if (doc.is_array()) {
    for (auto& entry : doc) entries_.push_back(entry);
  }
}

ScriptedReply ChatScript::next() {
  std::lock_guard guard(lock_);
  ScriptedReply reply;
  if (position_ >= entries_.size()) {
    reply.status = 500;
    reply.body = R"({"error":{"code":500,"message":"script exhausted","type":"server_error"}})";
    return reply;
  }
  const Json entry = entries_[position_++];
  reply.delay_ms = entry.value("delayMs", 0);
  reply.hang = entry.value("hang", false);
  if (entry.contains("status")) {
    reply.status = entry.value("status", 200);
    reply.body = entry.value("body", std::string());
    return reply;
  }
  Json message = {{"role", "assistant"}, {"content", entry.value("content", std::string())}};
  if (entry.contains("reasoningContent")) message["reasoning_content"] = entry["reasoningContent"];
  if (entry.contains("toolCalls")) {
    Json calls = Json::array();
    for (const auto& call : entry["toolCalls"]) {
      calls.push_back({{"id", call.value("id", std::string())},
                       {"type", "function"},
                       {"function", {{"name", call.value("name", std::string())}, {"arguments", call.value("arguments", std::string())}}}});
    }
    message["tool_calls"] = calls;
  }
  const Json usage = {{"prompt_tokens", 1200}, {"completion_tokens", 80}, {"total_tokens", 1280}};
  Json out = {{"choices", {{{"index", 0}, {"message", message}, {"finish_reason", entry.value("finishReason", std::string("stop"))}}}},
              {"usage", usage}};
  reply.body = out.dump();
  return reply;
}

}  // namespace standin_llama
