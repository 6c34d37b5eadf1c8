#include "shell/catalogue.h"

#include <algorithm>

#include "files/file_commands.h"
#include "local_ai/ai_commands.h"
#include "mcp/mcp_commands.h"
#include "ostrel/market_commands.h"
#include "shell/shell_commands.h"

// Decodes one argument; the first failure rejects the call and the body
// never runs.
#define NK_ARG(var, expr)                                             \
  auto var##_decoded = (expr);                                        \
  if (!var##_decoded) return std::unexpected(std::move(var##_decoded.error())); \
  auto& var = *var##_decoded

namespace nestkeep::shell {
namespace {

using A = const CommandArgs&;
using C = CommandContext&;
namespace f = files;
namespace o = ostrel;
namespace m = mcp;
namespace l = local_ai;

constexpr CatalogueEntry kCatalogue[] = {
    // Application shell and settings.
    {"read_app_settings", CommandKind::Sync, [](A, C) { return read_app_settings(); }},
    {"save_app_settings", CommandKind::Sync,
     [](A a, C) -> CommandResult {
       NK_ARG(content, command_arg_string(a, "content"));
       return save_app_settings(content);
     }},
    {"open_external_url", CommandKind::Sync,
     [](A a, C c) -> CommandResult {
       NK_ARG(url, command_arg_string(a, "url"));
       return open_external_url(c.app, url);
     }},
    {"quit_app", CommandKind::Sync, [](A, C c) { return quit_app(c.app); }},
    {"startup_vorevi_file", CommandKind::Sync, [](A, C c) { return startup_vorevi_file(c.state); }},
    // Document files.
    {"read_vorevi_file", CommandKind::Sync,
     [](A a, C) -> CommandResult {
       NK_ARG(path, command_arg_string(a, "path"));
       return f::read_vorevi_file(path);
     }},
    {"unlock_vorevi_file", CommandKind::Sync,
     [](A a, C c) -> CommandResult {
       NK_ARG(path, command_arg_string(a, "path"));
       NK_ARG(password, command_arg_string(a, "password"));
       return f::unlock_vorevi_file(path, std::move(password), c.state.sessions);
     }},
    {"open_vorevi_file_dialog", CommandKind::Sync, [](A, C) { return f::open_vorevi_file_dialog(); }},
    {"save_vorevi_file", CommandKind::Sync,
     [](A a, C c) -> CommandResult {
       NK_ARG(path, command_arg_string(a, "path"));
       NK_ARG(content, command_arg_string(a, "contentBase64"));
       NK_ARG(expected, command_arg_bool(a, "expectedEncrypted"));
       return f::save_vorevi_file(path, content, expected, c.state.sessions);
     }},
    {"save_vorevi_file_as_dialog", CommandKind::Sync,
     [](A a, C c) -> CommandResult {
       NK_ARG(name, command_arg_string(a, "suggestedName"));
       NK_ARG(content, command_arg_string(a, "contentBase64"));
       NK_ARG(source, command_arg_optional_string(a, "sourcePath"));
       return f::save_vorevi_file_as_dialog(name, content, source, c.state.sessions);
     }},
    {"recent_file_metadata", CommandKind::Sync,
     [](A a, C) -> CommandResult {
       NK_ARG(paths, command_arg_string_list(a, "paths"));
       return f::recent_file_metadata(paths);
     }},
    {"enable_vorevi_file_encryption", CommandKind::Sync,
     [](A a, C c) -> CommandResult {
       NK_ARG(path, command_arg_string(a, "path"));
       NK_ARG(content, command_arg_string(a, "contentBase64"));
       NK_ARG(password, command_arg_string(a, "password"));
       return f::enable_vorevi_file_encryption(path, content, std::move(password), c.state.sessions);
     }},
    {"change_vorevi_file_password", CommandKind::Sync,
     [](A a, C c) -> CommandResult {
       NK_ARG(path, command_arg_string(a, "path"));
       NK_ARG(content, command_arg_string(a, "contentBase64"));
       NK_ARG(current, command_arg_string(a, "currentPassword"));
       NK_ARG(next, command_arg_string(a, "newPassword"));
       return f::change_vorevi_file_password(path, content, std::move(current), std::move(next), c.state.sessions);
     }},
    {"disable_vorevi_file_encryption", CommandKind::Sync,
     [](A a, C c) -> CommandResult {
       NK_ARG(path, command_arg_string(a, "path"));
       NK_ARG(content, command_arg_string(a, "contentBase64"));
       NK_ARG(current, command_arg_string(a, "currentPassword"));
       return f::disable_vorevi_file_encryption(path, content, std::move(current), c.state.sessions);
     }},
    {"clear_vorevi_file_encryption_session", CommandKind::Sync,
     [](A a, C c) -> CommandResult {
       NK_ARG(path, command_arg_string(a, "path"));
       return f::clear_vorevi_file_encryption_session(path, c.state.sessions);
     }},
    // Market data and problem reports.
    {"fetch_exchange_rate_json", CommandKind::Network,
     [](A a, C) -> CommandResult {
       NK_ARG(from, command_arg_string(a, "from"));
       NK_ARG(to, command_arg_string(a, "to"));
       return o::fetch_exchange_rate_json(from, to);
     }},
    {"fetch_market_api_json", CommandKind::Network,
     [](A a, C) -> CommandResult {
       NK_ARG(path, command_arg_string(a, "path"));
       return o::fetch_market_api_json(path);
     }},
    {"fetch_metal_price_json", CommandKind::Network,
     [](A a, C) -> CommandResult {
       NK_ARG(symbol, command_arg_string(a, "symbol"));
       NK_ARG(currency, command_arg_string(a, "currency"));
       return o::fetch_metal_price_json(symbol, currency);
     }},
    {"fetch_scpi_api_json", CommandKind::Network,
     [](A a, C) -> CommandResult {
       NK_ARG(path, command_arg_string(a, "path"));
       return o::fetch_scpi_api_json(path);
     }},
    {"fetch_scpi_image", CommandKind::Network,
     [](A a, C) -> CommandResult {
       NK_ARG(id, command_arg_string(a, "id"));
       return o::fetch_scpi_image(id);
     }},
    {"fetch_precious_metals_api_json", CommandKind::Network,
     [](A a, C) -> CommandResult {
       NK_ARG(path, command_arg_string(a, "path"));
       return o::fetch_precious_metals_api_json(path);
     }},
    {"fetch_precious_metal_image", CommandKind::Network,
     [](A a, C) -> CommandResult {
       NK_ARG(path, command_arg_string(a, "path"));
       return o::fetch_precious_metal_image(path);
     }},
    {"fetch_cryptocurrencies_api_json", CommandKind::Network,
     [](A a, C) -> CommandResult {
       NK_ARG(path, command_arg_string(a, "path"));
       return o::fetch_cryptocurrencies_api_json(path);
     }},
    {"fetch_crypto_image", CommandKind::Network,
     [](A a, C) -> CommandResult {
       NK_ARG(id, command_arg_string(a, "id"));
       return o::fetch_crypto_image(id);
     }},
    {"submit_problem_report", CommandKind::Network,
     [](A a, C) -> CommandResult {
       NK_ARG(payload, command_arg_record<o::ProblemReportPayload>(a, "payload"));
       return o::submit_problem_report(payload);
     }},
    // MCP server.
    {"configure_mcp_server", CommandKind::Sync,
     [](A a, C c) -> CommandResult {
       NK_ARG(config, command_arg_record<m::McpNativeConfig>(a, "config"));
       return m::configure_mcp_server(c.app, config, *c.state.mcp);
     }},
    {"get_mcp_server_status", CommandKind::Sync, [](A, C c) { return m::get_mcp_server_status(*c.state.mcp); }},
    {"get_mcp_client_configuration", CommandKind::Sync,
     [](A, C c) { return m::get_mcp_client_configuration(*c.state.mcp); }},
    {"renew_mcp_access_token", CommandKind::Sync, [](A, C c) { return m::renew_mcp_access_token(*c.state.mcp); }},
    {"revoke_mcp_connections", CommandKind::Sync, [](A, C c) { return m::revoke_mcp_connections(*c.state.mcp); }},
    {"complete_mcp_request", CommandKind::Sync,
     [](A a, C c) -> CommandResult {
       NK_ARG(key, command_arg_string(a, "requestKey"));
       NK_ARG(response, command_arg_json(a, "response"));
       return m::complete_mcp_request(key, response, *c.state.mcp);
     }},
    // Local AI engine and GPU calibration.
    {"ai_get_status", CommandKind::Sync, [](A, C c) { return l::ai_get_status(*c.state.ai); }},
    {"ai_start_engine", CommandKind::Async,
     [](A a, C c) -> CommandResult {
       NK_ARG(backend, command_arg_optional_record<l::BackendConfig>(a, "backendConfig"));
       NK_ARG(idle, command_arg_u64(a, "idleUnloadMinutes"));
       NK_ARG(model, command_arg_string(a, "modelKey"));
       NK_ARG(mode, command_arg_string(a, "gpuLayersMode"));
       NK_ARG(layers, command_arg_u32(a, "gpuLayers"));
       NK_ARG(micro, command_arg_optional_u32(a, "microBatchTokens"));
       return l::ai_start_engine(backend, idle, model, mode, layers, micro, *c.state.ai);
     }},
    {"ai_stop_engine", CommandKind::Sync, [](A, C c) { return l::ai_stop_engine(*c.state.ai); }},
    {"local_ai_get_backend_availability", CommandKind::Async,
     [](A a, C c) -> CommandResult {
       NK_ARG(model, command_arg_string(a, "modelKey"));
       return l::local_ai_get_backend_availability(model, *c.state.ai);
     }},
    {"local_ai_calibrate_gpu_layers", CommandKind::Async,
     [](A a, C c) -> CommandResult {
       NK_ARG(backend, command_arg_optional_string(a, "backend"));
       NK_ARG(model, command_arg_string(a, "modelKey"));
       return l::local_ai_calibrate_gpu_layers(backend, model, *c.state.ai);
     }},
    {"local_ai_get_gpu_calibration_status", CommandKind::Sync,
     [](A, C c) { return l::local_ai_get_gpu_calibration_status(*c.state.ai); }},
    {"local_ai_cancel_gpu_calibration", CommandKind::Sync,
     [](A, C c) { return l::local_ai_cancel_gpu_calibration(*c.state.ai); }},
    {"local_ai_get_hardware_recommendation", CommandKind::Sync,
     [](A, C) { return l::local_ai_get_hardware_recommendation(); }},
    // Local AI model packs.
    {"local_ai_get_catalog", CommandKind::Async, [](A, C c) { return l::local_ai_get_catalog(*c.state.ai); }},
    {"local_ai_list_installed_models", CommandKind::Sync, [](A, C) { return l::local_ai_list_installed_models(); }},
    {"local_ai_validate_model", CommandKind::Async,
     [](A a, C) -> CommandResult {
       NK_ARG(model, command_arg_string(a, "modelKey"));
       return l::local_ai_validate_model(model);
     }},
    {"local_ai_scan_models", CommandKind::Async, [](A, C) { return l::local_ai_scan_models(); }},
    {"local_ai_check_disk_space", CommandKind::Sync,
     [](A a, C) -> CommandResult {
       NK_ARG(required, command_arg_u64(a, "requiredBytes"));
       return l::local_ai_check_disk_space(required);
     }},
    {"local_ai_select_model", CommandKind::Sync,
     [](A a, C c) -> CommandResult {
       NK_ARG(model, command_arg_string(a, "modelKey"));
       return l::local_ai_select_model(model, *c.state.ai);
     }},
    {"local_ai_clear_model_selection", CommandKind::Sync,
     [](A, C c) { return l::local_ai_clear_model_selection(*c.state.ai); }},
    {"local_ai_download_model", CommandKind::Async,
     [](A a, C c) -> CommandResult {
       NK_ARG(model, command_arg_string(a, "model"));
       NK_ARG(version, command_arg_u32(a, "version"));
       return l::local_ai_download_model(model, version, *c.state.ai);
     }},
    {"local_ai_cancel_download", CommandKind::Sync, [](A, C c) { return l::local_ai_cancel_download(*c.state.ai); }},
    {"local_ai_install_model", CommandKind::Async,
     [](A a, C c) -> CommandResult {
       NK_ARG(model, command_arg_string(a, "model"));
       NK_ARG(version, command_arg_u32(a, "version"));
       return l::local_ai_install_model(model, version, *c.state.ai);
     }},
    {"local_ai_uninstall_model", CommandKind::Sync,
     [](A a, C c) -> CommandResult {
       NK_ARG(model, command_arg_string(a, "model"));
       NK_ARG(version, command_arg_u32(a, "version"));
       return l::local_ai_uninstall_model(model, version, *c.state.ai);
     }},
    {"local_ai_license_notices", CommandKind::Async, [](A, C) { return l::local_ai_license_notices(); }},
    // Local AI assistant.
    {"ai_chat", CommandKind::Async,
     [](A a, C c) -> CommandResult {
       NK_ARG(messages, command_arg_record_list<l::AiChatMessage>(a, "messages"));
       NK_ARG(tools, command_arg_record_list<l::AiToolDefinition>(a, "tools"));
       l::AiChatOptions o;
       NK_ARG(tool_choice, command_arg_optional_string(a, "toolChoice"));
       NK_ARG(max_tokens, command_arg_optional_u32(a, "maxTokens"));
       NK_ARG(temperature, command_arg_optional_f64(a, "temperature"));
       NK_ARG(schema, command_arg_optional_json(a, "responseJsonSchema"));
       NK_ARG(schema_text, command_arg_optional_string(a, "responseJsonSchemaText"));
       NK_ARG(reasoning, command_arg_optional_bool(a, "enableReasoning"));
       NK_ARG(parallel, command_arg_optional_bool(a, "parallelToolCalls"));
       NK_ARG(budget, command_arg_optional_u32(a, "reasoningBudgetTokens"));
       NK_ARG(cache, command_arg_optional_bool(a, "cachePrompt"));
       NK_ARG(phase, command_arg_optional_string(a, "diagnosticPhase"));
       NK_ARG(fallback, command_arg_optional_bool(a, "fallbackExpanded"));
       o.tool_choice = tool_choice;
       o.max_tokens = max_tokens;
       o.temperature = temperature;
       o.response_json_schema = schema;
       o.response_json_schema_text = schema_text;
       o.enable_reasoning = reasoning;
       o.parallel_tool_calls = parallel;
       o.reasoning_budget_tokens = budget;
       o.cache_prompt = cache;
       o.diagnostic_phase = phase;
       o.fallback_expanded = fallback;
       return l::ai_chat(messages, tools, o, *c.state.ai);
     }},
    {"ai_count_prompt_tokens", CommandKind::Async,
     [](A a, C c) -> CommandResult {
       NK_ARG(messages, command_arg_record_list<l::AiChatMessage>(a, "messages"));
       NK_ARG(tools, command_arg_record_list<l::AiToolDefinition>(a, "tools"));
       NK_ARG(tool_choice, command_arg_optional_string(a, "toolChoice"));
       NK_ARG(reasoning, command_arg_optional_bool(a, "enableReasoning"));
       NK_ARG(parallel, command_arg_optional_bool(a, "parallelToolCalls"));
       return l::ai_count_prompt_tokens(messages, tools, tool_choice, reasoning, parallel, *c.state.ai);
     }},
    {"ai_cancel_generation", CommandKind::Sync, [](A, C c) { return l::ai_cancel_generation(*c.state.ai); }},
    {"ai_log_diagnostic", CommandKind::Sync,
     [](A a, C c) -> CommandResult {
       NK_ARG(diagnostic, command_arg_record<l::AiDiagnosticEvent>(a, "diagnostic"));
       return l::ai_log_diagnostic(diagnostic, *c.state.ai);
     }},
    {"ai_set_diagnostic_logging_enabled", CommandKind::Sync,
     [](A a, C c) -> CommandResult {
       NK_ARG(enabled, command_arg_bool(a, "enabled"));
       return l::ai_set_diagnostic_logging_enabled(enabled, *c.state.ai);
     }},
    {"save_local_ai_diagnostic_report_dialog", CommandKind::Sync,
     [](A a, C c) -> CommandResult {
       NK_ARG(name, command_arg_string(a, "suggestedName"));
       NK_ARG(title, command_arg_string(a, "dialogTitle"));
       NK_ARG(report, command_arg_json(a, "report"));
       return l::save_local_ai_diagnostic_report_dialog(name, title, report, *c.state.ai);
     }},
};

}  // namespace

std::span<const CatalogueEntry> command_catalogue() { return kCatalogue; }

const CatalogueEntry* find_command(std::string_view name) {
  for (const CatalogueEntry& e : kCatalogue) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

}  // namespace nestkeep::shell
