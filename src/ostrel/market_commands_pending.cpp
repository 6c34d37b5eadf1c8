// Placeholders until the market-data client lands.
#include "ostrel/market_commands.h"

namespace nestkeep::ostrel {
// These functions have the same signatures as those in market_commands.cpp, so a program can link
// only one of the two files. Each ignores its arguments, sends nothing and returns kNotImplemented
// as its error.
CommandResult fetch_exchange_rate_json(const std::string&, const std::string&) { return std::unexpected(kNotImplemented); }
CommandResult fetch_market_api_json(const std::string&) { return std::unexpected(kNotImplemented); }
CommandResult fetch_metal_price_json(const std::string&, const std::string&) { return std::unexpected(kNotImplemented); }
CommandResult fetch_scpi_api_json(const std::string&) { return std::unexpected(kNotImplemented); }
CommandResult fetch_scpi_image(const std::string&) { return std::unexpected(kNotImplemented); }
CommandResult fetch_precious_metals_api_json(const std::string&) { return std::unexpected(kNotImplemented); }
CommandResult fetch_precious_metal_image(const std::string&) { return std::unexpected(kNotImplemented); }
CommandResult fetch_cryptocurrencies_api_json(const std::string&) { return std::unexpected(kNotImplemented); }
CommandResult fetch_crypto_image(const std::string&) { return std::unexpected(kNotImplemented); }
// The parameter types must match the header. A different type would define an overload and leave
// the declared function without a body at link time.
CommandResult submit_problem_report(const ProblemReportPayload&) { return std::unexpected(kNotImplemented); }
}  // namespace nestkeep::ostrel
