/*
 * Loads a JSON array of scripted replies once, then hands out one per call to next(). The
 * constructor fills the entry list, and next() moves a shared position through it under a lock, so
 * concurrent callers get different entries. Placeholders in an entry are filled from the text of
 * the request being answered.
 */
#include "chat_script.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace standin_llama {

using Json = nlohmann::ordered_json;

ChatScript::ChatScript(const std::string& path) {
  std::ifstream in(path);
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, malformed JSON gives a discarded value, which is not an array, so the
  // script stays empty.
  Json doc = Json::parse(text.str(), nullptr, false);
  if (doc.is_array()) {
    for (auto& entry : doc) entries_.push_back(entry);
  }
}

namespace {

// The last value of a member named by `names` in the request text, written
// plainly or inside a JSON string (escaped quotes).
std::string last_member(const std::string& text, const std::string& names, const std::string& value) {
  // The optional backslash lets both "documentRevision":12 and \"documentRevision\":\"12\" yield
  // 12.
  const std::regex pattern("(?:" + names + ")\\\\?\"\\s*:\\s*(?:\\\\?\")?(" + value + ")");
  std::string found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) found = (*it)[1].str();
  return found;
}

std::string fill(std::string text, const std::string& request) {
  const auto replace = [&](const std::string& token, const std::string& value) {
    // With nothing found in the request, the placeholder stays in the text as written.
    if (value.empty()) return;
    // The search resumes after the inserted value, so inserted text is not scanned again.
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size())) text.replace(at, token.size(), value);
  };
  if (text.find("{{") == std::string::npos) return text;
  replace("{{sessionId}}", last_member(request, "documentSessionId", "[A-Za-z0-9_-]+"));
  replace("{{revision}}", last_member(request, "documentRevision|expectedRevision", "[0-9]+"));
  return text;
}

}  // namespace

ScriptedReply ChatScript::next(const std::string& request_body) {
  std::lock_guard guard(lock_);
  ScriptedReply reply;
  if (position_ >= entries_.size()) {
    reply.status = 500;
    reply.body = R"({"error":{"code":500,"message":"script exhausted","type":"server_error"}})";
    return reply;
  }
  // The position advances here, so error and hanging entries use up their turn too. Delay and hang
  // are only passed on; the caller must act on them.
  const Json entry = entries_[position_++];
  reply.delay_ms = entry.value("delayMs", 0);
  reply.hang = entry.value("hang", false);
  // A raw reply skips placeholder filling and the completion wrapper.
  if (entry.contains("status")) {
    reply.status = entry.value("status", 200);
    reply.body = entry.value("body", std::string());
    return reply;
  }
  Json message = {{"role", "assistant"}, {"content", fill(entry.value("content", std::string()), request_body)}};
  if (entry.contains("reasoningContent")) message["reasoning_content"] = entry["reasoningContent"];
  if (entry.contains("toolCalls")) {
    Json calls = Json::array();
    for (const auto& call : entry["toolCalls"]) {
      calls.push_back({{"id", call.value("id", std::string())},
                       {"type", "function"},
                       {"function", {{"name", call.value("name", std::string())}, {"arguments", fill(call.value("arguments", std::string()), request_body)}}}});
    }
    message["tool_calls"] = calls;
  }
  const Json usage = {{"prompt_tokens", 1200}, {"completion_tokens", 80}, {"total_tokens", 1280}};
  // The finish reason stays "stop" even with tool calls unless the entry names another.
  Json out = {{"choices", {{{"index", 0}, {"message", message}, {"finish_reason", entry.value("finishReason", std::string("stop"))}}}},
              {"usage", usage}};
  reply.body = out.dump();
  return reply;
}

}  // namespace standin_llama
