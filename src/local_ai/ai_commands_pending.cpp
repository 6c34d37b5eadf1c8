// Placeholders until the calibration and assistant modules land.
#include "local_ai/ai_commands.h"

namespace nestkeep::local_ai {
namespace {
CommandResult pending() { return std::unexpected(kNotImplemented); }
}  // namespace
CommandResult local_ai_calibrate_gpu_layers(const std::optional<std::string>&, const std::string&, AiState&) { return pending(); }
CommandResult local_ai_get_gpu_calibration_status(AiState&) { return pending(); }
CommandResult local_ai_cancel_gpu_calibration(AiState&) { return pending(); }
CommandResult ai_chat(const std::vector<AiChatMessage>&, const std::vector<AiToolDefinition>&, const AiChatOptions&, AiState&) { return pending(); }
CommandResult ai_count_prompt_tokens(const std::vector<AiChatMessage>&, const std::vector<AiToolDefinition>&,
                                     const std::optional<std::string>&, std::optional<bool>, std::optional<bool>, AiState&) { return pending(); }
CommandResult ai_cancel_generation(AiState&) { return pending(); }
CommandResult ai_log_diagnostic(const AiDiagnosticEvent&, AiState&) { return pending(); }
CommandResult ai_set_diagnostic_logging_enabled(bool, AiState&) { return pending(); }
CommandResult save_local_ai_diagnostic_report_dialog(const std::string&, const std::string&, const Json&, AiState&) { return pending(); }
}  // namespace nestkeep::local_ai
