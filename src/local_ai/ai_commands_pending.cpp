// Placeholders until the GPU-layer calibration lands.
#include "local_ai/ai_commands.h"

namespace nestkeep::local_ai {
namespace {
// The commands below answer this same error without reading their arguments, so the AiState passed
// in stays exactly as it was.
CommandResult pending() { return std::unexpected(kNotImplemented); }
}  // namespace
CommandResult local_ai_calibrate_gpu_layers(const std::optional<std::string>&, const std::string&, AiState&) { return pending(); }
CommandResult local_ai_get_gpu_calibration_status(AiState&) { return pending(); }
CommandResult local_ai_cancel_gpu_calibration(AiState&) { return pending(); }
}  // namespace nestkeep::local_ai
