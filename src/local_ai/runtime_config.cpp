/*
 * Supplies the token budgets from a JSON text compiled into the program. Loading runs the ordinary
 * parser over that text, so an edit that breaks a budget rule appears as an error at run time, not
 * when building.
 */
#include "local_ai/runtime_config.h"

#include <algorithm>

#include "local_ai/strict_json.h"

namespace nestkeep::local_ai {

const std::string_view kBuiltInRuntimeConfig = R"({
  "contextTokens": 32768,
  "contextEstimateMarginTokens": 1024,
  "selectorResponseTokens": 1024,
  "initialRequiredToolCallTokens": 4096,
  "parallelSlots": 1,
  "mainResponseTokens": 4096,
  "maxDetailedToolTokens": 8000,
  "maxToolResultTokens": 8000
}
)";

std::expected<AiRuntimeConfig, std::string> parse_ai_runtime_config(std::string_view text) {
  const auto invalid = [] { return std::unexpected(std::string("AI_RUNTIME_CONFIG_INVALID")); };
  auto doc = parse_json_text(text, true);
  // record_fields would also take an array of eight values; this test limits the document to an
  // object.
  if (!doc || !doc->is_object()) return invalid();
  auto f = record_fields(*doc,
                         {"contextTokens", "contextEstimateMarginTokens", "selectorResponseTokens",
                          "initialRequiredToolCallTokens", "parallelSlots", "mainResponseTokens",
                          "maxDetailedToolTokens", "maxToolResultTokens"},
                         false);
  if (!f) return invalid();
  std::uint32_t v[8];
  for (std::size_t i = 0; i < 8; ++i) {
    auto n = json_u32((*f)[i]);
    if (!n) return invalid();
    v[i] = *n;
  }
  // Filled by position: the key list, v and the struct members must keep one order, or numbers
  // land in the wrong budget unnoticed.
  AiRuntimeConfig c{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
  if (c.context_tokens < 4096 || c.parallel_slots != 1) return invalid();
  for (std::uint32_t n : {c.context_estimate_margin_tokens, c.selector_response_tokens,
                          c.initial_required_tool_call_tokens, c.main_response_tokens,
                          c.max_detailed_tool_tokens, c.max_tool_result_tokens}) {
    if (n == 0) return invalid();
  }
  // Added in 64 bits so large budgets cannot wrap past the check. The built-in text gives 1024 +
  // 8000 + 8000 + 4096 = 21120, below 32768.
  const std::uint64_t sum = std::uint64_t{c.context_estimate_margin_tokens} + c.max_detailed_tool_tokens +
                            c.max_tool_result_tokens + std::max(c.selector_response_tokens, c.main_response_tokens);
  if (sum >= c.context_tokens) return invalid();
  return c;
}

std::expected<AiRuntimeConfig, std::string> load_ai_runtime_config() {
  return parse_ai_runtime_config(kBuiltInRuntimeConfig);
}

}  // namespace nestkeep::local_ai
