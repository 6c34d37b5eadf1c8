#pragma once
// The stand-in's scripted chat answers: a JSON array read from a file, one
// entry per chat request, taken in order. An entry is an object:
//   {"content": "...", "finishReason": "stop", "toolCalls": [{"id","name","arguments"}],
//    "reasoningContent": "...", "delayMs": 0, "hang": false, "status": 200, "body": "..."}
// "hang" never answers (until the client goes away); "status"/"body" answer raw.
// Requests past the end of the script get a 500 answer.
// In "content" and in a tool call's "arguments", "{{sessionId}}" and
// "{{revision}}" are replaced by the last document session id and revision
// that the request carries (in its tool messages or its response schema), so
// a scripted write can name the document the page really has open.
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace standin_llama {

struct ScriptedReply {
  int status = 200;
  std::string body;
  int delay_ms = 0;
  bool hang = false;
};

class ChatScript {
 public:
  // Reads the script; an unreadable file gives an empty script.
  explicit ChatScript(const std::string& path);
  bool empty() const { return entries_.empty(); }
  // The reply to the next request, whose body is `request_body`.
  ScriptedReply next(const std::string& request_body = std::string());

 private:
  std::mutex lock_;
  std::vector<nlohmann::ordered_json> entries_;
  std::size_t position_ = 0;
};

}  // namespace standin_llama
