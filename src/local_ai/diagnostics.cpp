/*
 * Checks diagnostic events before they reach the log and builds the redacted report a user can
 * save. An event passes through sanitize_diagnostic_event, which accepts listed fields with
 * permitted values and yields a name and ordered pairs for the logger held in AiState. A report
 * goes from the save dialog to write_diagnostic_report, which redacts the caller's data, adds the
 * collected logs and puts the finished file in place through a temporary one. Switching logging on
 * or off uses the same shared state and stops a running engine when the setting changes.
 */
#include "local_ai/diagnostics.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>

#include "local_ai/ai_commands.h"
#include "local_ai/ai_state_members.h"
#include "local_ai/pack_files.h"
#include "platform/atomic_file.h"
#include "platform/file_dialogs.h"

namespace nestkeep::local_ai {
namespace fs = std::filesystem;
namespace {

enum class Kind { Text, U64, U32, Bool };
// One permitted member of an event: the JSON name it arrives under, the name it is logged under,
// the JSON type it must have and the rule for its value. A rule must also stand in kCheckOrder to
// be applied; None is left out there and is used for booleans, whose type check is enough.
struct Field {
  const char* key;
  const char* log_key;
  Kind kind;
  enum Rule { None, Event, Phase, Outcome, Duration, Counter, ToolName, ArgumentPath, ArgumentReason, Intent,
              LlmMode, Identifier, ErrorCode, FinishReason } rule;
};

// The order here is the order of the pairs in the log line, whatever order the event's members
// come in. A member name that is not in this table makes the whole event fail.
constexpr Field kFields[] = {
    {"event", "event", Kind::Text, Field::Event},
    {"phase", "phase", Kind::Text, Field::Phase},
    {"outcome", "outcome", Kind::Text, Field::Outcome},
    {"durationMs", "duration_ms", Kind::U64, Field::Duration},
    {"authorizedToolCount", "authorized_tools", Kind::U32, Field::Counter},
    {"selectedToolCount", "selected_tools", Kind::U32, Field::Counter},
    {"catalogTokens", "catalog_tokens", Kind::U32, Field::Counter},
    {"schemaTokens", "schema_tokens", Kind::U32, Field::Counter},
    {"outputReserveTokens", "output_reserve_tokens", Kind::U32, Field::Counter},
    {"historyBudgetTokens", "history_budget_tokens", Kind::U32, Field::Counter},
    {"toolResultBudgetTokens", "tool_result_budget_tokens", Kind::U32, Field::Counter},
    {"modelWindowTokens", "model_window_tokens", Kind::U32, Field::Counter},
    {"effectiveContextTokens", "effective_context_tokens", Kind::U32, Field::Counter},
    {"usableContextTokens", "usable_context_tokens", Kind::U32, Field::Counter},
    {"safetyReserveTokens", "safety_reserve_tokens", Kind::U32, Field::Counter},
    {"estimatedPromptTokens", "estimated_prompt_tokens", Kind::U32, Field::Counter},
    {"estimatedResultTokens", "estimated_result_tokens", Kind::U32, Field::Counter},
    {"resultBudgetTokens", "result_budget_tokens", Kind::U32, Field::Counter},
    {"attempt", "attempt", Kind::U32, Field::Counter},
    {"toolName", "tool", Kind::Text, Field::ToolName},
    {"argumentField", "argument_field", Kind::Text, Field::ArgumentPath},
    {"argumentReason", "argument_reason", Kind::Text, Field::ArgumentReason},
    {"selectionIntent", "intent", Kind::Text, Field::Intent},
    {"explicitMutationRequested", "explicit_mutation_requested", Kind::Bool, Field::None},
    {"needsClarification", "needs_clarification", Kind::Bool, Field::None},
    {"fallbackExpanded", "fallback_expanded", Kind::Bool, Field::None},
    {"llmMode", "llm_mode", Kind::Text, Field::LlmMode},
    {"identityVerified", "identity_verified", Kind::Bool, Field::None},
    {"capabilitiesId", "capabilities_id", Kind::Text, Field::Identifier},
    {"capabilitiesVersion", "capabilities_version", Kind::U32, Field::Counter},
    {"policyId", "policy_id", Kind::Text, Field::Identifier},
    {"policyVersion", "policy_version", Kind::U32, Field::Counter},
    {"policyDecision", "policy_decision", Kind::Text, Field::Identifier},
    {"orchestratorDecision", "orchestrator_decision", Kind::Text, Field::Identifier},
    {"errorCode", "error", Kind::Text, Field::ErrorCode},
    {"finishReason", "finish_reason", Kind::Text, Field::FinishReason},
    {"promptTokenCount", "prompt_tokens", Kind::U32, Field::Counter},
    {"completionTokenCount", "completion_tokens", Kind::U32, Field::Counter},
    {"totalTokenCount", "total_tokens", Kind::U32, Field::Counter},
};

bool one_of(const std::string& v, std::initializer_list<const char*> list) {
  return std::any_of(list.begin(), list.end(), [&](const char* x) { return v == x; });
}

// The limit counts bytes, an empty text passes, and a byte outside ASCII letters, digits and the
// extra set fails, so non-ASCII text is refused.
bool chars_ok(const std::string& v, std::size_t max, std::string_view extra) {
  if (v.size() > max) return false;
  for (char c : v) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    extra.find(c) != std::string_view::npos;
    if (!ok) return false;
  }
  return true;
}

// Duration and Counter look at the number, the other rules at the text. Limits are inclusive.
// Lists match exactly and with case, so "Failed" is not an outcome, and an empty text fails them.
bool rule_holds(Field::Rule rule, const std::string& text, std::uint64_t number) {
  switch (rule) {
    case Field::Event:
      return one_of(text, {"request-started", "request-finished", "phase-finished", "llm-configuration-resolved",
                           "llm-policy-applied", "orchestrator-decision", "fallback-expanded", "result-replanning",
                           "mcp-finished"});
    case Field::Phase:
      return one_of(text, {"request", "tool-selection", "write-selection-audit", "tool-planning", "tool-replanning",
                           "consulting", "preparing-action", "executing", "generation"});
    case Field::Outcome:
      return one_of(text, {"started", "succeeded", "failed", "declined", "cancelled", "result-too-large"});
    // 86,400,000 ms is 24 hours.
    case Field::Duration: return number <= 86'400'000;
    case Field::Counter: return number <= 1'000'000;
    case Field::ToolName: return chars_ok(text, 100, "_");
    // A path such as "$.items[0]" passes here, but the logger turns '$', '[' and ']' into '_' and
    // keeps at most 96 characters, so it is logged as "_.items_0_".
    case Field::ArgumentPath: return chars_ok(text, 160, "$.[]_");
    case Field::Identifier: return chars_ok(text, 160, ".:-_");
    case Field::ArgumentReason:
      return one_of(text, {"type", "enum", "const", "any-of", "format", "minimum", "maximum", "exclusive-minimum",
                           "pattern", "required", "unknown-property", "min-items", "max-items", "unique-items",
                           "min-length", "max-length", "min-properties", "max-properties", "schema-reference",
                           "inapplicable-field", "fresh-reference-required", "invalid"});
    case Field::Intent: return one_of(text, {"read", "write", "general", "clarify"});
    case Field::LlmMode: return one_of(text, {"qualified", "conservative"});
    case Field::ErrorCode:
      return one_of(text, {"AI_CAPABILITY_UNAVAILABLE", "AI_TOOL_SELECTION_TRUNCATED", "AI_TOOL_SELECTION_INVALID",
                           "AI_CONTEXT_LIMIT", "AI_REQUIRED_TOOL_CALL_TRUNCATED", "AI_TOOL_RESULT_TOO_LARGE",
                           "AI_TOOL_ARGUMENTS_INVALID", "AI_REQUIRED_DATA_NOT_READ", "AI_EMPTY_RESPONSE",
                           "AI_ITERATION_LIMIT", "AI_MCP_EXECUTION_FAILED", "AI_GENERATION_CANCELLED",
                           "AI_REQUEST_TIMEOUT", "AI_ENGINE_UNAVAILABLE", "AI_ENGINE_STOPPED", "AI_MAX_TOKENS_INVALID",
                           "AI_RESPONSE_INVALID", "AI_NATIVE_REQUEST_FAILED", "AI_UNKNOWN_FRONTEND_ERROR",
                           "INVALID_ARGUMENT", "NOT_FOUND"});
    case Field::FinishReason: return one_of(text, {"stop", "length", "tool_calls"});
    case Field::None: return true;
  }
  return false;
}

// The check order of the rules (the table order differs).
constexpr Field::Rule kCheckOrder[] = {Field::Event, Field::Phase, Field::Outcome, Field::FinishReason,
                                       Field::ErrorCode, Field::Duration, Field::Counter, Field::ToolName,
                                       Field::ArgumentPath, Field::ArgumentReason, Field::Intent, Field::LlmMode,
                                       Field::Identifier};

}  // namespace

// Works in three passes: read and type-check the members, check the values against their rules,
// then put the pairs in table order. Type errors name the field, while a value that breaks a rule
// gives one general code. For example {"durationMs": 12, "event": "request-finished", "outcome":
// "succeeded"} yields the name "request-finished" and the pairs outcome=succeeded, duration_ms=12.
std::expected<std::pair<std::string, LogPairs>, std::string> sanitize_diagnostic_event(const Json& event) {
  if (!event.is_object()) return std::unexpected("invalid type: expected struct AiDiagnosticEvent");
  struct Value {
    const Field* field;
    std::string text;
    std::uint64_t number = 0;
  };
  std::vector<Value> values;
  for (const auto& [key, v] : event.items()) {
    const Field* field = nullptr;
    for (const auto& f : kFields) {
      if (key == f.key) field = &f;
    }
    if (!field) return std::unexpected("unknown field `" + key + "` of struct AiDiagnosticEvent");
    // Null counts as a member left out, except for the event name, which is required.
    if (v.is_null()) {
      if (field->rule == Field::Event) return std::unexpected("missing field `event`");
      continue;
    }
    Value value{field, {}, 0};
    switch (field->kind) {
      case Kind::Text:
        if (!v.is_string()) return std::unexpected("invalid type for `" + key + "`: expected a string");
        value.text = v.get<std::string>();
        break;
      case Kind::Bool:
        if (!v.is_boolean()) return std::unexpected("invalid type for `" + key + "`: expected a boolean");
        value.text = v.get<bool>() ? "true" : "false";
        break;
      case Kind::U64:
      case Kind::U32: {
        // The library stores whole numbers as signed or unsigned depending on how the value was
        // built, so a signed one that is not negative is accepted too. -1 and 3.0 are refused.
        if (!v.is_number_unsigned() && !(v.is_number_integer() && v.get<std::int64_t>() >= 0)) {
          return std::unexpected("invalid type for `" + key + "`: expected an unsigned integer");
        }
        value.number = v.get<std::uint64_t>();
        // This is the range of the type, apart from the counter rule: 5,000,000,000 fails here as
        // out of range, while 2,000,000 passes here and fails the 1,000,000 limit later.
        if (field->kind == Kind::U32 && value.number > 0xFFFFFFFFull) {
          return std::unexpected("invalid value for `" + key + "`: out of range");
        }
        value.text = std::to_string(value.number);
        break;
      }
    }
    values.push_back(std::move(value));
  }
  const bool has_event = std::any_of(values.begin(), values.end(), [](const Value& v) { return v.field->rule == Field::Event; });
  if (!has_event) return std::unexpected("missing field `event`");
  for (Field::Rule rule : kCheckOrder) {
    for (const auto& v : values) {
      if (v.field->rule == rule && !rule_holds(rule, v.text, v.number)) return std::unexpected("AI_DIAGNOSTIC_EVENT_INVALID");
    }
  }
  std::string name;
  LogPairs pairs;
  for (const auto& f : kFields) {
    for (const auto& v : values) {
      // Values point into the table, so comparing addresses finds the field without comparing
      // names again. The event name is returned apart from the pairs because the logger writes it
      // first.
      if (v.field != &f) continue;
      if (f.rule == Field::Event) name = v.text;
      else pairs.emplace_back(f.log_key, v.text);
    }
  }
  return std::pair{name, pairs};
}

// Works in place, from the outside in. A member's name is judged before its value; array items and
// the report itself are passed without a name and are judged by their content.
void redact_sensitive_fields(Json& value, const std::optional<std::string>& member) {
  if (member) {
    static const char* kExempt[] = {"maxTokens", "totalTokens", "promptTokens", "completionTokens",
                                    "cachedPromptTokens", "reasoningBudgetTokens", "promptTokenCount",
                                    "completionTokenCount", "totalTokenCount"};
    // These names contain "token" and would be redacted below. A non-negative whole number under
    // one of them is kept, but other values are not: "maxTokens": 512 stays, "maxTokens": "abc"
    // becomes "[redacted]".
    const bool counted = value.is_number_unsigned() || (value.is_number_integer() && value.get<std::int64_t>() >= 0);
    for (const char* name : kExempt) {
      if (*member == name && counted) return;
    }
    // Must come before the text check below, since encoded data can look like an absolute path:
    // "/9j/4AAQ" has a name between two slashes and would be redacted.
    if (*member == "dataBase64") return;
    std::string lower = *member;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A match replaces the whole value, even an object or array, so nothing beneath it is visited.
    // "path" must stand at the end: "modelPath" matches, "pathCount" does not.
    if (lower.find("token") != std::string::npos || lower.find("secret") != std::string::npos ||
        lower.find("password") != std::string::npos || lower.ends_with("path")) {
      value = "[redacted]";
      return;
    }
  }
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    // The line check returns its input unchanged when it finds nothing, so a difference means a
    // hit. It gets the whole string at once, and one hit in a long text replaces all of it.
    if (redact_sensitive_log_line(text) != text) value = "[redacted]";
  } else if (value.is_array()) {
    for (auto& item : value) redact_sensitive_fields(item);
  } else if (value.is_object()) {
    for (auto& [key, item] : value.items()) redact_sensitive_fields(item, key);
  }
}

// Takes the report by value, so redaction changes this copy and not the caller's data. Path, shape
// and size are checked before anything is written, and the target is not touched until the text is
// in the temporary file.
std::expected<void, std::string> write_diagnostic_report(AiState& state, const std::string& path, Json report) {
  const fs::path p(path);
  const std::string file = p.filename().string();
  const auto dot = file.rfind('.');
  // The path must be absolute, and the name needs something before a lower-case ".json":
  // "/tmp/a.json" passes, "/tmp/.json" and "/tmp/a.JSON" do not.
  if (path.empty() || path.front() != '/' || dot == std::string::npos || dot == 0 || file.substr(dot + 1) != "json") {
    return std::unexpected("AI_DIAGNOSTIC_REPORT_PATH_INVALID");
  }
  redact_sensitive_fields(report);
  if (!report.is_object()) return std::unexpected("AI_DIAGNOSTIC_REPORT_INVALID");
  // The logs arrive already redacted line by line, so they are added after the redaction above.
  // They replace a "logs" member the report may have had, and a log that yields nothing becomes
  // null.
  auto [local_ai, llama_server] = state.diagnostics->collect();
  report["logs"] = Json{{"localAi", local_ai ? Json(*local_ai) : Json(nullptr)},
                        {"llamaServer", llama_server ? Json(*llama_server) : Json(nullptr)}};
  // Members in ascending byte order: the unordered JSON type sorts them.
  std::string text;
  // The JSON library throws on strings that are not valid UTF-8; the catch turns that into an
  // error code.
  try {
    text = nlohmann::json(report).dump(2);
  } catch (...) {
    return std::unexpected("AI_DIAGNOSTIC_REPORT_INVALID");
  }
  // 67,108,864 bytes is 64 MiB; a text of exactly that size is still accepted.
  if (text.size() > 67'108'864) return std::unexpected("AI_DIAGNOSTIC_REPORT_TOO_LARGE");
  // The temporary file lies in the target's own folder, because a rename cannot cross file
  // systems.
  const std::string temporary = path + ".nestkeep-localai.tmp";
  std::error_code ec;
  // symlink_status looks at the link itself, so a dangling link is found as well and is removed
  // without touching what it points to. A leftover that cannot be removed ends the save.
  if (fs::exists(fs::symlink_status(temporary, ec)) && !fs::remove(temporary, ec)) {
    return std::unexpected("AI_DIAGNOSTIC_REPORT_WRITE_FAILED");
  }
  if (!write_pack_file(temporary, text)) return std::unexpected("AI_DIAGNOSTIC_REPORT_WRITE_FAILED");
  if (!platform::replace_file_durably(path, temporary)) {
    // Keeps a failed swap from leaving the temporary file next to the target.
    std::remove(temporary.c_str());
    return std::unexpected("AI_DIAGNOSTIC_REPORT_WRITE_FAILED");
  }
  return {};
}

// The event is checked even while logging is off; a valid one is then dropped by the logger and
// the command still succeeds with null.
CommandResult ai_log_diagnostic(const AiDiagnosticEvent& diagnostic, AiState& state) {
  auto checked = sanitize_diagnostic_event(diagnostic.value);
  if (!checked) return std::unexpected(checked.error());
  state.diagnostics->event(checked->first, checked->second);
  return Json(nullptr);
}

CommandResult ai_set_diagnostic_logging_enabled(bool enabled, AiState& state) {
  // set_enabled answers true when the setting changed, so asking for the current setting leaves a
  // running engine alone and just returns the status. If the stop fails, its error is returned and
  // the status is not reset.
  if (state.diagnostics->set_enabled(enabled)) {
    if (auto ok = stop_running_engine(state); !ok) return std::unexpected(ok.error());
    (void)reset_status_after_stop(state);
  }
  return status_to_json(clone_ai_status(state));
}

// Has three outcomes: an error from the dialog or the write, false when the dialog gives no path,
// and true once the report is written.
CommandResult save_local_ai_diagnostic_report_dialog(const std::string& suggested_name,
                                                     const std::string& dialog_title, const Json& report,
                                                     AiState& state) {
  platform::FileDialogRequest request;
  request.kind = platform::FileDialogRequest::Kind::Save;
  request.title = dialog_title;
  request.filters = {{"JSON (*.json)", {"*.json"}}};
  request.suggested_name = suggested_name;
  request.default_extension = "json";
  request.confirm_overwrite = true;
  auto chosen = platform::run_file_dialog(request);
  if (!chosen) return std::unexpected(std::move(chosen.error().message));
  if (!*chosen) return Json(false);
  // The dialog's filter and default extension do not decide what is accepted: the path is checked
  // again in this call, so one ending in ".txt" gives AI_DIAGNOSTIC_REPORT_PATH_INVALID.
  if (auto ok = write_diagnostic_report(state, **chosen, report); !ok) return std::unexpected(ok.error());
  return Json(true);
}

}  // namespace nestkeep::local_ai
