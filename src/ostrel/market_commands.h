#pragma once
// Bodies of the market-data and problem-report commands.
#include <string>

#include "shell/command_result.h"
#include "shell/opaque_record.h"

namespace nestkeep::ostrel {
inline constexpr char kProblemReportPayloadName[] = "ProblemReportPayload";
using ProblemReportPayload = shell::OpaqueRecord<kProblemReportPayloadName>;

CommandResult fetch_exchange_rate_json(const std::string& from, const std::string& to);
CommandResult fetch_market_api_json(const std::string& path);
CommandResult fetch_metal_price_json(const std::string& symbol, const std::string& currency);
CommandResult fetch_scpi_api_json(const std::string& path);
CommandResult fetch_scpi_image(const std::string& id);
CommandResult fetch_precious_metals_api_json(const std::string& path);
CommandResult fetch_precious_metal_image(const std::string& path);
CommandResult fetch_cryptocurrencies_api_json(const std::string& path);
CommandResult fetch_crypto_image(const std::string& id);
CommandResult submit_problem_report(const ProblemReportPayload& payload);
}  // namespace nestkeep::ostrel
