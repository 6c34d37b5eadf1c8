#pragma once
// The chat exchange with the engine: payload records, option checks, the
// request body and text, the answer, and cancellation.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "bridge/json.h"
#include "local_ai/ai_commands.h"

namespace nestkeep::local_ai {

struct ChatImage {
  std::string mime_type;
  std::string data_base64;
};
struct ChatToolCall {
  std::string id, name, arguments;
};
struct ChatMessage {
  std::string role;
  std::string content;
  std::optional<std::string> tool_call_id;
  std::vector<ChatImage> images;
  std::vector<ChatToolCall> tool_calls;
  std::optional<std::string> reasoning_content;
};
struct ChatTool {
  std::string type;
  nlohmann::json function;
  std::optional<std::string> function_text;
};

// Reading by the record rules; the error names the field.
std::expected<ChatMessage, std::string> decode_chat_message(const Json& value);
std::expected<ChatTool, std::string> decode_chat_tool(const Json& value);

struct ChatOptions {
  std::string tool_choice;
  std::uint32_t max_tokens = 0;
  double temperature = 0;
  std::optional<nlohmann::json> response_schema;
};
std::expected<ChatOptions, std::string> validate_chat_options(const std::optional<std::string>& tool_choice,
                                                              std::optional<std::uint32_t> max_tokens,
                                                              std::optional<double> temperature,
                                                              const std::optional<Json>& schema, std::size_t tools);
std::expected<std::optional<std::string>, std::string> check_tool_schema(const std::vector<ChatTool>& tools);
std::expected<nlohmann::json, std::string> to_engine_messages(const std::vector<ChatMessage>& messages);
// NESTKEEP_TEST_MAX_OUTPUT_TOKENS=<1..16384>, set only by tests that run a real
// inference server: the most tokens a request may ask the engine to write (a
// tiny random-weight model otherwise writes until the page's own limit).
std::optional<std::uint32_t> test_output_token_cap();
// The engine's request body; max_tokens is lowered to the test cap when one is set.
nlohmann::json build_chat_request_body(nlohmann::json messages, const std::vector<ChatTool>& tools,
                                       const ChatOptions& options, std::optional<bool> enable_reasoning,
                                       std::optional<bool> parallel_tool_calls,
                                       std::optional<std::uint32_t> reasoning_budget, std::optional<bool> cache_prompt);
std::expected<std::string, std::string> serialize_request_body(const nlohmann::json& body,
                                                              const std::optional<std::string>& schema_text,
                                                              const std::optional<std::string>& tools_text);
// The AiChatResult of an answer, or nothing when it has no first choice with a message.
std::optional<Json> parse_chat_response(const nlohmann::json& answer);

}  // namespace nestkeep::local_ai
