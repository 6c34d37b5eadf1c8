/*
 * Declares the functions that carry out the local-AI commands, with the record and option types
 * they take. The catalogue entry of the same name reads the web side's arguments, converts them
 * and calls the function here, which answers with a CommandResult. Functions that work with the
 * engine, a download or a generation receive the same AiState by reference, so that is where one
 * command can see what another has done.
 */
#pragma once
// Bodies of the local-AI commands (engine, packs, assistant).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "local_ai/ai_state.h"
#include "bridge/command_result.h"
#include "bridge/opaque_record.h"

namespace nestkeep::local_ai {
// The names are arrays rather than literals in the aliases below because a template taking a
// pointer or reference cannot accept a string literal. Being inline, each array has one address in
// the whole program, so such a template gives the same type in every source file.
inline constexpr char kBackendConfigName[] = "BackendConfig";
inline constexpr char kAiChatMessageName[] = "AiChatMessage";
inline constexpr char kAiToolDefinitionName[] = "AiToolDefinition";
inline constexpr char kAiDiagnosticEventName[] = "AiDiagnosticEvent";
using BackendConfig = bridge::OpaqueRecord<kBackendConfigName>;
using AiChatMessage = bridge::OpaqueRecord<kAiChatMessageName>;
using AiToolDefinition = bridge::OpaqueRecord<kAiToolDefinitionName>;
using AiDiagnosticEvent = bridge::OpaqueRecord<kAiDiagnosticEventName>;

// An empty field means the caller gave no value, which differs from a value of false or zero: a
// temperature of 0.0 is set, a default-constructed one is not. Test for presence before reading.
struct AiChatOptions {
  std::optional<std::string> tool_choice;
  std::optional<std::uint32_t> max_tokens;
  std::optional<double> temperature;
  std::optional<Json> response_json_schema;
  std::optional<std::string> response_json_schema_text;
  std::optional<bool> enable_reasoning;
  std::optional<bool> parallel_tool_calls;
  std::optional<std::uint32_t> reasoning_budget_tokens;
  std::optional<bool> cache_prompt;
  std::optional<std::string> diagnostic_phase;
  std::optional<bool> fallback_expanded;
};

// Engine and calibration.
CommandResult ai_get_status(AiState& state);
// The count in gpu_layers is not optional, unlike the micro-batch size, so it arrives along with
// every gpu_layers_mode.
CommandResult ai_start_engine(const std::optional<BackendConfig>& backend_config, std::uint64_t idle_unload_minutes,
                              const std::string& model_key, const std::string& gpu_layers_mode,
                              std::uint32_t gpu_layers, std::optional<std::uint32_t> micro_batch_tokens,
                              AiState& state);
CommandResult ai_stop_engine(AiState& state);
CommandResult local_ai_get_backend_availability(const std::string& model_key, AiState& state);
CommandResult local_ai_calibrate_gpu_layers(const std::optional<std::string>& backend, const std::string& model_key,
                                            AiState& state);
CommandResult local_ai_get_gpu_calibration_status(AiState& state);
CommandResult local_ai_cancel_gpu_calibration(AiState& state);
// Takes no AiState, so the answer cannot draw on a state handed in by the caller.
CommandResult local_ai_get_hardware_recommendation();
// Packs.
CommandResult local_ai_get_catalog(AiState& state);
CommandResult local_ai_list_installed_models();
CommandResult local_ai_validate_model(const std::string& model_key);
CommandResult local_ai_scan_models();
CommandResult local_ai_check_disk_space(std::uint64_t required_bytes);
CommandResult local_ai_select_model(const std::string& model_key, AiState& state);
CommandResult local_ai_clear_model_selection(AiState& state);
CommandResult local_ai_download_model(const std::string& model, std::uint32_t version, AiState& state);
// Takes no model or version, so a caller cannot say which download is meant.
CommandResult local_ai_cancel_download(AiState& state);
CommandResult local_ai_install_model(const std::string& model, std::uint32_t version, AiState& state);
CommandResult local_ai_uninstall_model(const std::string& model, std::uint32_t version, AiState& state);
CommandResult local_ai_license_notices();
// Assistant.
CommandResult ai_chat(const std::vector<AiChatMessage>& messages, const std::vector<AiToolDefinition>& tools,
                      const AiChatOptions& options, AiState& state);
// Takes three of the chat options singly instead of an AiChatOptions, which shows that the rest
// play no part in the count.
CommandResult ai_count_prompt_tokens(const std::vector<AiChatMessage>& messages,
                                     const std::vector<AiToolDefinition>& tools,
                                     const std::optional<std::string>& tool_choice,
                                     std::optional<bool> enable_reasoning, std::optional<bool> parallel_tool_calls,
                                     AiState& state);
CommandResult ai_cancel_generation(AiState& state);
// The prompt tokens read and the tokens written of the request the engine is working on.
CommandResult ai_get_generation_progress(AiState& state);
CommandResult ai_log_diagnostic(const AiDiagnosticEvent& diagnostic, AiState& state);
CommandResult ai_set_diagnostic_logging_enabled(bool enabled, AiState& state);
CommandResult save_local_ai_diagnostic_report_dialog(const std::string& suggested_name,
                                                     const std::string& dialog_title, const Json& report,
                                                     AiState& state);
}  // namespace nestkeep::local_ai
