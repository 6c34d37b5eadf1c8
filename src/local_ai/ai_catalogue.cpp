// The local-AI commands: engine and GPU calibration, model packs, assistant.
// Adding a command: one entry here and one line in web/bridge/commands.ts.
#include "local_ai/ai_catalogue.h"
#include "local_ai/ai_commands.h"

namespace nestkeep::local_ai {
namespace {

using namespace bridge;
using A = const CommandArgs&;
using C = CommandContext&;

// Each entry ties a command name to a kind and a lambda that reads the named arguments as typed
// values and hands them to the function of the same name. The array is constexpr, so the lambdas
// capture nothing: what a command needs comes in through the arguments or through the context,
// mostly as c.ai, the one state that engine, pack and assistant commands share.
constexpr CatalogueEntry kEntries[] = {
    // Local AI engine and GPU calibration.
    {"ai_get_status", CommandKind::Sync, [](A, C c) { return ai_get_status(c.ai); }},
    {"ai_start_engine", CommandKind::Async,
     [](A a, C c) -> CommandResult {
       // The backend record and the micro-batch size are the two values read as optional here. The
       // layer count is read whatever the layer mode holds, so the mode does not decide which
       // arguments are looked up.
       NK_ARG(backend, command_arg_optional_record<BackendConfig>(a, "backendConfig"));
       NK_ARG(idle, command_arg_u64(a, "idleUnloadMinutes"));
       NK_ARG(model, command_arg_string(a, "modelKey"));
       NK_ARG(mode, command_arg_string(a, "gpuLayersMode"));
       NK_ARG(layers, command_arg_u32(a, "gpuLayers"));
       NK_ARG(micro, command_arg_optional_u32(a, "microBatchTokens"));
       // The model key and the layer mode are both strings and stand side by side, so swapping
       // them would still compile. The order has to follow the declaration in ai_commands.h.
       return ai_start_engine(backend, idle, model, mode, layers, micro, c.ai);
     }},
    {"ai_stop_engine", CommandKind::Sync, [](A, C c) { return ai_stop_engine(c.ai); }},
    {"local_ai_get_backend_availability", CommandKind::Async,
     [](A a, C c) -> CommandResult {
       NK_ARG(model, command_arg_string(a, "modelKey"));
       return local_ai_get_backend_availability(model, c.ai);
     }},
    {"local_ai_calibrate_gpu_layers", CommandKind::Async,
     [](A a, C c) -> CommandResult {
       // This is an optional plain string under "backend", not the "backendConfig" record that
       // ai_start_engine reads, so a caller cannot reuse the same argument for both commands.
       NK_ARG(backend, command_arg_optional_string(a, "backend"));
       NK_ARG(model, command_arg_string(a, "modelKey"));
       return local_ai_calibrate_gpu_layers(backend, model, c.ai);
     }},
    {"local_ai_get_gpu_calibration_status", CommandKind::Sync,
     [](A, C c) { return local_ai_get_gpu_calibration_status(c.ai); }},
    {"local_ai_cancel_gpu_calibration", CommandKind::Sync,
     [](A, C c) { return local_ai_cancel_gpu_calibration(c.ai); }},
    {"local_ai_get_hardware_recommendation", CommandKind::Sync,
     [](A, C) { return local_ai_get_hardware_recommendation(); }},
    // Local AI model packs.
    {"local_ai_get_catalog", CommandKind::Async, [](A, C c) { return local_ai_get_catalog(c.ai); }},
    {"local_ai_list_installed_models", CommandKind::Sync, [](A, C) { return local_ai_list_installed_models(); }},
    {"local_ai_validate_model", CommandKind::Async,
     [](A a, C) -> CommandResult {
       NK_ARG(model, command_arg_string(a, "modelKey"));
       return local_ai_validate_model(model);
     }},
    {"local_ai_scan_models", CommandKind::Async, [](A, C) { return local_ai_scan_models(); }},
    {"local_ai_check_disk_space", CommandKind::Sync,
     [](A a, C) -> CommandResult {
       // The size is read as 64 bits because 32 bits end at 4,294,967,295: a requirement of
       // 5,000,000,000 bytes would not fit.
       NK_ARG(required, command_arg_u64(a, "requiredBytes"));
       return local_ai_check_disk_space(required);
     }},
    {"local_ai_select_model", CommandKind::Sync,
     [](A a, C c) -> CommandResult {
       NK_ARG(model, command_arg_string(a, "modelKey"));
       return local_ai_select_model(model, c.ai);
     }},
    {"local_ai_clear_model_selection", CommandKind::Sync,
     [](A, C c) { return local_ai_clear_model_selection(c.ai); }},
    {"local_ai_download_model", CommandKind::Async,
     [](A a, C c) -> CommandResult {
       // A pack is named here by "model" together with "version", as for install and uninstall,
       // while the validate, select and calibrate commands read a single "modelKey". The key
       // strings differ, so the two forms cannot be exchanged.
       NK_ARG(model, command_arg_string(a, "model"));
       NK_ARG(version, command_arg_u32(a, "version"));
       return local_ai_download_model(model, version, c.ai);
     }},
    {"local_ai_cancel_download", CommandKind::Sync, [](A, C c) { return local_ai_cancel_download(c.ai); }},
    {"local_ai_install_model", CommandKind::Async,
     [](A a, C c) -> CommandResult {
       // Installing is a command of its own with the same pair of arguments as the download. This
       // table does not chain the two, so a caller has to keep the model and version the same
       // across both calls.
       NK_ARG(model, command_arg_string(a, "model"));
       NK_ARG(version, command_arg_u32(a, "version"));
       return local_ai_install_model(model, version, c.ai);
     }},
    {"local_ai_uninstall_model", CommandKind::Sync,
     [](A a, C c) -> CommandResult {
       NK_ARG(model, command_arg_string(a, "model"));
       NK_ARG(version, command_arg_u32(a, "version"));
       return local_ai_uninstall_model(model, version, c.ai);
     }},
    {"local_ai_license_notices", CommandKind::Async, [](A, C) { return local_ai_license_notices(); }},
    // Local AI assistant.
    {"ai_chat", CommandKind::Async,
     [](A a, C c) -> CommandResult {
       // The conversation and the tool definitions are passed as separate lists, outside the
       // options. Their element types differ, so mixing up the two lists does not compile.
       NK_ARG(messages, command_arg_record_list<AiChatMessage>(a, "messages"));
       NK_ARG(tools, command_arg_record_list<AiToolDefinition>(a, "tools"));
       AiChatOptions o;
       NK_ARG(tool_choice, command_arg_optional_string(a, "toolChoice"));
       NK_ARG(max_tokens, command_arg_optional_u32(a, "maxTokens"));
       NK_ARG(temperature, command_arg_optional_f64(a, "temperature"));
       // The schema can come as JSON, as text under "responseJsonSchemaText", or both. The two are
       // read independently and passed on as they are, so any precedence between them is not
       // settled here.
       NK_ARG(schema, command_arg_optional_json(a, "responseJsonSchema"));
       NK_ARG(schema_text, command_arg_optional_string(a, "responseJsonSchemaText"));
       NK_ARG(reasoning, command_arg_optional_bool(a, "enableReasoning"));
       NK_ARG(parallel, command_arg_optional_bool(a, "parallelToolCalls"));
       NK_ARG(budget, command_arg_optional_u32(a, "reasoningBudgetTokens"));
       NK_ARG(cache, command_arg_optional_bool(a, "cachePrompt"));
       NK_ARG(phase, command_arg_optional_string(a, "diagnosticPhase"));
       NK_ARG(fallback, command_arg_optional_bool(a, "fallbackExpanded"));
       // The options are copied by field name rather than passed by position, which keeps
       // neighbouring optionals of the same type from being swapped unnoticed. A new option needs
       // a field, a read and a copy; if the copy is forgotten, the field stays empty and the chat
       // runs as if the option had not been sent.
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
       return ai_chat(messages, tools, o, c.ai);
     }},
    {"ai_count_prompt_tokens", CommandKind::Async,
     [](A a, C c) -> CommandResult {
       // These five arguments use the same keys and types as in ai_chat, so a caller can send the
       // same values to both. Keep them alike when either changes; the other chat options, such as
       // the schema, do not reach the count.
       NK_ARG(messages, command_arg_record_list<AiChatMessage>(a, "messages"));
       NK_ARG(tools, command_arg_record_list<AiToolDefinition>(a, "tools"));
       NK_ARG(tool_choice, command_arg_optional_string(a, "toolChoice"));
       NK_ARG(reasoning, command_arg_optional_bool(a, "enableReasoning"));
       NK_ARG(parallel, command_arg_optional_bool(a, "parallelToolCalls"));
       return ai_count_prompt_tokens(messages, tools, tool_choice, reasoning, parallel, c.ai);
     }},
    {"ai_cancel_generation", CommandKind::Sync, [](A, C c) { return ai_cancel_generation(c.ai); }},
    {"ai_get_generation_progress", CommandKind::Async, [](A, C c) { return ai_get_generation_progress(c.ai); }},
    {"ai_log_diagnostic", CommandKind::Sync,
     [](A a, C c) -> CommandResult {
       NK_ARG(diagnostic, command_arg_record<AiDiagnosticEvent>(a, "diagnostic"));
       return ai_log_diagnostic(diagnostic, c.ai);
     }},
    {"ai_set_diagnostic_logging_enabled", CommandKind::Sync,
     [](A a, C c) -> CommandResult {
       NK_ARG(enabled, command_arg_bool(a, "enabled"));
       return ai_set_diagnostic_logging_enabled(enabled, c.ai);
     }},
    {"save_local_ai_diagnostic_report_dialog", CommandKind::Sync,
     [](A a, C c) -> CommandResult {
       // The suggested name and the dialog title are both strings, so their order in the call
       // below is not checked by the compiler.
       NK_ARG(name, command_arg_string(a, "suggestedName"));
       NK_ARG(title, command_arg_string(a, "dialogTitle"));
       NK_ARG(report, command_arg_json(a, "report"));
       return save_local_ai_diagnostic_report_dialog(name, title, report, c.ai);
     }},
};

}  // namespace

// The array converts to the slice type on return. It has static storage, so it outlives this call
// even if the slice merely refers to it.
bridge::CatalogueSlice ai_catalogue() { return kEntries; }

}  // namespace nestkeep::local_ai
