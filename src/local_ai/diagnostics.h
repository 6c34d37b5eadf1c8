#pragma once
// Diagnostic events of the assistant and the diagnostic report file.
#include <expected>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bridge/json.h"

namespace nestkeep::local_ai {

struct AiState;
using LogPairs = std::vector<std::pair<std::string, std::string>>;

// Checks an event record and answers its (event name, log pairs); the error
// is "AI_DIAGNOSTIC_EVENT_INVALID", or the decoding text for a record that is
// not one (unknown key, wrong type, missing event).
std::expected<std::pair<std::string, LogPairs>, std::string> sanitize_diagnostic_event(const Json& event);

// Replaces secrets, paths and addresses by "[redacted]", in place.
void redact_sensitive_fields(Json& value, const std::optional<std::string>& member = std::nullopt);
// Writes the redacted report with the current logs to `path` (through
// "<path>.nestkeep-localai.tmp").
std::expected<void, std::string> write_diagnostic_report(AiState& state, const std::string& path, Json report);

}  // namespace nestkeep::local_ai
