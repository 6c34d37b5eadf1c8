#pragma once
// The token budgets that are the same for every pack, carried in the program.
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace nestkeep::local_ai {

struct AiRuntimeConfig {
  std::uint32_t context_tokens = 0;
  std::uint32_t context_estimate_margin_tokens = 0;
  std::uint32_t selector_response_tokens = 0;
  std::uint32_t initial_required_tool_call_tokens = 0;
  std::uint32_t parallel_slots = 0;
  std::uint32_t main_response_tokens = 0;
  std::uint32_t max_detailed_tool_tokens = 0;
  std::uint32_t max_tool_result_tokens = 0;
};

// The built-in document (two-space indentation, keys in record order).
extern const std::string_view kBuiltInRuntimeConfig;

// Parses and checks a budget document: every member present (no other key),
// contextTokens >= 4096, parallelSlots == 1, the others above 0, and margin +
// detailed tools + tool result + max(selector, main response) below
// contextTokens. Else "AI_RUNTIME_CONFIG_INVALID".
std::expected<AiRuntimeConfig, std::string> parse_ai_runtime_config(std::string_view text);
// parse_ai_runtime_config of the built-in document, read at every use.
std::expected<AiRuntimeConfig, std::string> load_ai_runtime_config();

}  // namespace nestkeep::local_ai
