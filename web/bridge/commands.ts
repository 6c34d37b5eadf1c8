// Every back-end command the page may call: its name, its arguments and its
// result. `invoke` is typed by this interface, and a test checks that it
// lists exactly the names of the back end's command catalogue (the slices in
// src/*/…_catalogue.cpp). Adding a command: one entry in the folder's slice
// and one line here.
//
// Argument keys are camel case, as the back end decodes them; an optional
// argument may be left out. Records that a feature decodes by its own rules
// are typed by that feature's page (until then as a JSON object).

import type { JsonObject, JsonValue } from "../shared/json";
import type {
  AiChatMessage,
  AiChatResult,
  AiStatus,
  AiToolDefinition,
  BackendAvailability,
  CalibrationStatus,
  DiskSpaceCheck,
  HardwareRecommendation,
  InstalledLocalModel,
} from "./localAiTypes";
import type { ProblemReportPayload } from "./marketTypes";
import type { McpServerConfig, McpServerStatus } from "./mcpTypes";

/** What the back end answers when it reads a document file. */
export interface VoreviFileContent {
  readonly path: string;
  readonly name: string;
  /** Null for an encrypted file read without its password. */
  readonly contentBase64: string | null;
  readonly encrypted: boolean;
}

/** What the back end answers when it writes a document file. */
export interface VoreviFileResult {
  readonly path: string;
  readonly name: string;
  readonly encrypted: boolean;
}

/** What the back end reports about one recent file. */
export interface RecentFileMetadata {
  readonly path: string;
  readonly available: boolean;
  readonly modifiedAtMs?: number | null;
}

/** One installed local model as the start reads it. */
export interface InstalledModelSummary {
  readonly key: string;
  readonly validationStatus: string;
}

/** The installed models: every member the start reads, and the rest of the record. */
type InstalledModels = (InstalledLocalModel & InstalledModelSummary)[];

type Command<Args, Result> = { readonly args: Args; readonly result: Result };
type NoArgs = Record<string, never>;
type Path = { readonly path: string };
type Id = { readonly id: string };
type ModelVersion = { readonly model: string; readonly version: number | string };
type ChatPayload = { readonly messages: readonly AiChatMessage[]; readonly tools: readonly AiToolDefinition[] };

/** An update the service offers (`check_application_update`), kept by the back end under `rid`. */
export interface ApplicationUpdateOffer {
  readonly rid: number;
  readonly currentVersion: string;
  readonly version: string;
  readonly date: string | null;
  readonly body: string | null;
  readonly rawJson: unknown;
}

export interface Commands {
  // Application shell and settings.
  read_app_settings: Command<NoArgs, string | null>;
  save_app_settings: Command<{ readonly content: string }, null>;
  open_external_url: Command<{ readonly url: string }, null>;
  quit_app: Command<NoArgs, null>;
  startup_vorevi_file: Command<NoArgs, VoreviFileContent | null>;
  /** The open document's path ("" for none), which a page restarted after a crash of its web process opens again. */
  note_open_document: Command<Path, null>;
  // Document files.
  read_vorevi_file: Command<Path, VoreviFileContent>;
  unlock_vorevi_file: Command<Path & { readonly password: string }, VoreviFileContent>;
  open_vorevi_file_dialog: Command<NoArgs, VoreviFileContent | null>;
  save_vorevi_file: Command<Path & { readonly contentBase64: string; readonly expectedEncrypted: boolean }, VoreviFileResult>;
  save_vorevi_file_as_dialog: Command<
    { readonly suggestedName: string; readonly contentBase64: string; readonly sourcePath?: string | null },
    VoreviFileResult | null
  >;
  recent_file_metadata: Command<{ readonly paths: readonly string[] }, RecentFileMetadata[]>;
  enable_vorevi_file_encryption: Command<Path & { readonly contentBase64: string; readonly password: string }, VoreviFileResult>;
  change_vorevi_file_password: Command<
    Path & { readonly contentBase64: string; readonly currentPassword: string; readonly newPassword: string },
    VoreviFileResult
  >;
  disable_vorevi_file_encryption: Command<
    Path & { readonly contentBase64: string; readonly currentPassword: string },
    VoreviFileResult
  >;
  clear_vorevi_file_encryption_session: Command<Path, null>;
  // Market data and problem reports: each answers the service's text.
  fetch_exchange_rate_json: Command<{ readonly from: string; readonly to: string }, string>;
  fetch_market_api_json: Command<Path, string>;
  fetch_metal_price_json: Command<{ readonly symbol: string; readonly currency: string }, string>;
  fetch_scpi_api_json: Command<Path, string>;
  fetch_scpi_image: Command<Id, string>;
  fetch_precious_metals_api_json: Command<Path, string>;
  fetch_precious_metal_image: Command<Path, string>;
  fetch_cryptocurrencies_api_json: Command<Path, string>;
  fetch_crypto_image: Command<Id, string>;
  submit_problem_report: Command<{ readonly payload: ProblemReportPayload }, string>;
  // MCP server.
  configure_mcp_server: Command<{ readonly config: McpServerConfig }, McpServerStatus>;
  get_mcp_server_status: Command<NoArgs, McpServerStatus>;
  get_mcp_client_configuration: Command<NoArgs, string>;
  renew_mcp_access_token: Command<NoArgs, McpServerStatus>;
  revoke_mcp_connections: Command<NoArgs, McpServerStatus>;
  complete_mcp_request: Command<{ readonly requestKey: string; readonly response: JsonValue }, null>;
  // Local AI engine and GPU calibration.
  ai_get_status: Command<NoArgs, AiStatus>;
  ai_start_engine: Command<
    {
      readonly backendConfig?: unknown;
      readonly idleUnloadMinutes: number;
      readonly modelKey: string;
      readonly gpuLayersMode: string;
      readonly gpuLayers: number;
      readonly microBatchTokens?: number | null;
    },
    AiStatus
  >;
  ai_stop_engine: Command<NoArgs, AiStatus>;
  local_ai_get_backend_availability: Command<{ readonly modelKey: string }, BackendAvailability[]>;
  local_ai_calibrate_gpu_layers: Command<{ readonly backend?: string | null; readonly modelKey: string }, CalibrationStatus>;
  local_ai_get_gpu_calibration_status: Command<NoArgs, CalibrationStatus>;
  local_ai_cancel_gpu_calibration: Command<NoArgs, CalibrationStatus>;
  local_ai_get_hardware_recommendation: Command<NoArgs, HardwareRecommendation>;
  // Local AI model packs.
  local_ai_get_catalog: Command<NoArgs, unknown[]>;
  local_ai_list_installed_models: Command<NoArgs, InstalledModels>;
  local_ai_validate_model: Command<{ readonly modelKey: string }, InstalledLocalModel>;
  local_ai_scan_models: Command<NoArgs, InstalledModels>;
  local_ai_check_disk_space: Command<{ readonly requiredBytes: number }, DiskSpaceCheck>;
  local_ai_select_model: Command<{ readonly modelKey: string }, AiStatus>;
  local_ai_clear_model_selection: Command<NoArgs, AiStatus>;
  local_ai_download_model: Command<ModelVersion, AiStatus>;
  local_ai_cancel_download: Command<NoArgs, AiStatus>;
  local_ai_install_model: Command<ModelVersion, AiStatus>;
  local_ai_uninstall_model: Command<ModelVersion, AiStatus>;
  local_ai_license_notices: Command<NoArgs, unknown[]>;
  check_application_update: Command<NoArgs, ApplicationUpdateOffer | null>;
  install_application_update: Command<{ readonly rid: number; readonly channel: string }, { readonly handedOff: boolean }>;
  release_application_update: Command<{ readonly rid: number }, null>;
  // Local AI assistant.
  ai_chat: Command<
    ChatPayload & {
      readonly toolChoice?: string | null;
      readonly maxTokens?: number | null;
      readonly temperature?: number | null;
      readonly responseJsonSchema?: JsonValue;
      readonly responseJsonSchemaText?: string | null;
      readonly enableReasoning?: boolean | null;
      readonly parallelToolCalls?: boolean | null;
      readonly reasoningBudgetTokens?: number | null;
      readonly cachePrompt?: boolean | null;
      readonly diagnosticPhase?: string | null;
      readonly fallbackExpanded?: boolean | null;
    },
    AiChatResult
  >;
  ai_count_prompt_tokens: Command<
    ChatPayload & {
      readonly toolChoice?: string | null;
      readonly enableReasoning?: boolean | null;
      readonly parallelToolCalls?: boolean | null;
    },
    number
  >;
  ai_cancel_generation: Command<NoArgs, unknown>;
  ai_get_generation_progress: Command<
    NoArgs,
    { readonly active: boolean; readonly promptTokens?: number; readonly promptTokensProcessed?: number; readonly completionTokens?: number }
  >;
  ai_log_diagnostic: Command<{ readonly diagnostic: Readonly<Record<string, unknown>> }, null>;
  ai_set_diagnostic_logging_enabled: Command<{ readonly enabled: boolean }, AiStatus>;
  save_local_ai_diagnostic_report_dialog: Command<
    { readonly suggestedName: string; readonly dialogTitle: string; readonly report: unknown },
    unknown
  >;
}

/**
 * Operations of the desktop window itself (names with a colon), answered by
 * the host after its capability check rather than by the command catalogue.
 */
export interface FrameworkOperations {
  "app:version": Command<NoArgs, string>;
  "app:name": Command<NoArgs, string>;
  "app:identifier": Command<NoArgs, string>;
  "app:installer_kind": Command<NoArgs, string>;
  "app:framework_version": Command<NoArgs, string>;
  "app:supports_multiple_windows": Command<NoArgs, boolean>;
  "window:title": Command<NoArgs, string>;
  "window:set_title": Command<{ readonly value: string }, null>;
  "window:is_maximized": Command<NoArgs, boolean>;
  "window:is_visible": Command<NoArgs, boolean>;
  "window:is_focused": Command<NoArgs, boolean>;
  "window:destroy": Command<NoArgs, null>;
  "process:restart": Command<NoArgs, null>;
}

export type BridgeCalls = Commands & FrameworkOperations;
export type BridgeCallName = keyof BridgeCalls;
export type CommandName = keyof Commands;
export type CallArgs<K extends BridgeCallName> = BridgeCalls[K]["args"];
export type CallResult<K extends BridgeCallName> = BridgeCalls[K]["result"];
/** The argument list of a call: optional when the call takes no required argument. */
export type CallArgList<K extends BridgeCallName> = Record<string, never> extends CallArgs<K>
  ? [args?: CallArgs<K>]
  : [args: CallArgs<K>];
