/*
 * Carries out the market-data commands by turning arguments into a path and the path into one
 * request. A path builder yields an empty optional for arguments it refuses, and json_at() or
 * image_at() then returns the refusal text without calling the service client. Otherwise the path
 * is added to market_data_base() and the text read goes through as_result(). Problem reports skip
 * the path step.
 */
#include "ostrel/market_commands.h"

#include <optional>

#include "ostrel/request_paths.h"
#include "ostrel/service_client.h"

namespace nestkeep::ostrel {
namespace {

CommandResult as_result(std::expected<std::string, std::string> text) {
  if (!text) return std::unexpected(std::move(text.error()));
  // The text becomes one JSON string and is not parsed: a body of `{"a":1}` is passed on as a
  // string of seven characters.
  return Json(std::move(*text));
}

CommandResult json_at(const std::optional<std::string>& path, const char* refusal) {
  if (!path) return std::unexpected(std::string(refusal));
  // Base and path are joined with nothing between them, so one of the two has to bring the slash.
  return as_result(read_service_json(market_data_base() + *path));
}

CommandResult image_at(const std::optional<std::string>& path, const char* refusal, std::string_view default_type) {
  if (!path) return std::unexpected(std::string(refusal));
  return as_result(read_service_image(market_data_base() + *path, default_type));
}

}  // namespace

CommandResult fetch_exchange_rate_json(const std::string& from, const std::string& to) {
  return json_at(exchange_rate_path(from, to), "Exchange rate currency code is not allowed");
}

CommandResult fetch_metal_price_json(const std::string& symbol, const std::string& currency) {
  return json_at(metal_price_path(symbol, currency), "Metal price parameters are not allowed");
}

CommandResult fetch_market_api_json(const std::string& path) {
  return json_at(market_api_path(path), "Market API path is not allowed");
}

CommandResult fetch_scpi_api_json(const std::string& path) {
  return json_at(scpi_api_path(path), "SCPI API path is not allowed");
}

CommandResult fetch_scpi_image(const std::string& id) {
  return image_at(scpi_image_path(id), "SCPI image id is not allowed", "image/webp");
}

CommandResult fetch_cryptocurrencies_api_json(const std::string& path) {
  return json_at(cryptocurrencies_api_path(path), "Cryptocurrency API path is not allowed");
}

CommandResult fetch_crypto_image(const std::string& id) {
  // Passes PNG as the default type, where the other two image commands pass WebP.
  return image_at(crypto_image_path(id), "Crypto image id is not allowed", "image/png");
}

CommandResult fetch_precious_metals_api_json(const std::string& path) {
  return json_at(precious_metals_api_path(path), "Precious metals API path is not allowed");
}

CommandResult fetch_precious_metal_image(const std::string& path) {
  return image_at(precious_metal_image_path(path), "Precious metal image path is not allowed", "image/webp");
}

CommandResult submit_problem_report(const ProblemReportPayload& payload) {
  // No path to check here: send_problem_report() sets the endpoint itself.
  return as_result(send_problem_report(payload));
}

}  // namespace nestkeep::ostrel
