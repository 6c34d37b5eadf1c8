// The market-data and problem-report commands.
// Adding a command: one entry here and one line in web/bridge/commands.ts.
#include "ostrel/market_catalogue.h"
#include "ostrel/market_commands.h"

namespace nestkeep::ostrel {
namespace {

using namespace bridge;
using A = const CommandArgs&;
using C = CommandContext&;

// Each entry ties a command name to a handler that unpacks the named arguments and passes them to
// the function of the same name in market_commands.h. The handlers capture nothing and leave the
// context unused. The checks on argument values happen in those functions, not here.
constexpr CatalogueEntry kEntries[] = {
    {"fetch_exchange_rate_json", CommandKind::Network,
     [](A a, C) -> CommandResult {
       NK_ARG(from, command_arg_string(a, "from"));
       NK_ARG(to, command_arg_string(a, "to"));
       return fetch_exchange_rate_json(from, to);
     }},
    {"fetch_market_api_json", CommandKind::Network,
     [](A a, C) -> CommandResult {
       NK_ARG(path, command_arg_string(a, "path"));
       return fetch_market_api_json(path);
     }},
    {"fetch_metal_price_json", CommandKind::Network,
     [](A a, C) -> CommandResult {
       NK_ARG(symbol, command_arg_string(a, "symbol"));
       NK_ARG(currency, command_arg_string(a, "currency"));
       // Both arguments are strings, so swapping them would still compile. The order has to follow
       // the declaration.
       return fetch_metal_price_json(symbol, currency);
     }},
    {"fetch_scpi_api_json", CommandKind::Network,
     [](A a, C) -> CommandResult {
       NK_ARG(path, command_arg_string(a, "path"));
       return fetch_scpi_api_json(path);
     }},
    {"fetch_scpi_image", CommandKind::Network,
     [](A a, C) -> CommandResult {
       NK_ARG(id, command_arg_string(a, "id"));
       return fetch_scpi_image(id);
     }},
    {"fetch_precious_metals_api_json", CommandKind::Network,
     [](A a, C) -> CommandResult {
       NK_ARG(path, command_arg_string(a, "path"));
       return fetch_precious_metals_api_json(path);
     }},
    {"fetch_precious_metal_image", CommandKind::Network,
     [](A a, C) -> CommandResult {
       // Unlike the other two image commands, which take an id, this one takes a path.
       NK_ARG(path, command_arg_string(a, "path"));
       return fetch_precious_metal_image(path);
     }},
    {"fetch_cryptocurrencies_api_json", CommandKind::Network,
     [](A a, C) -> CommandResult {
       NK_ARG(path, command_arg_string(a, "path"));
       return fetch_cryptocurrencies_api_json(path);
     }},
    {"fetch_crypto_image", CommandKind::Network,
     [](A a, C) -> CommandResult {
       NK_ARG(id, command_arg_string(a, "id"));
       return fetch_crypto_image(id);
     }},
    {"submit_problem_report", CommandKind::Network,
     [](A a, C) -> CommandResult {
       // The only entry that takes a whole record. Its attachments are still Base64 text at this
       // point; bad Base64 shows up only when the request body is built.
       NK_ARG(payload, command_arg_record<ProblemReportPayload>(a, "payload"));
       return submit_problem_report(payload);
     }},
};

}  // namespace

// kEntries has static storage, so the entries stay valid for the life of the program.
bridge::CatalogueSlice market_catalogue() { return kEntries; }

}  // namespace nestkeep::ostrel
