#pragma once
// Bodies of the market-data and problem-report commands. Each checks its
// arguments against its allow-list (a refused argument sends nothing and
// answers the refusal text), then performs one request through the service
// client and answers its text: the JSON body unparsed, an image data URL, or
// the problem-report service's answer.
#include <string>

#include "ostrel/problem_report.h"
#include "bridge/command_result.h"

namespace nestkeep::ostrel {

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
