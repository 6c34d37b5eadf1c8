// The user interface's view of the settings file (settings.json, version 7).
//
// Reading never fails because of the file's content: every member is checked
// and a missing or bad value falls back to its default; unknown members are
// dropped. The back end stores the text and keeps its own `windowsWindow`
// member whatever the page sends, and the page never sends one.
//
// Inside the desktop host every read goes to the back end and every save
// writes the whole document. Saves and updates run one after another, each
// update reading the result of the previous one, so overlapping writers never
// lose each other's changes. Outside the host (a plain browser) the settings
// live in memory for the life of the page.

import { invoke, isDesktopHost } from "../bridge";
import { defaultSettingsLocale, isSupportedLocale, type Locale } from "../i18n/locales";
import { isRecord } from "../shared/objects";

export const appSettingsVersion = 7;

export type FileReference =
  | { readonly kind: "desktopPath"; readonly path: string }
  | { readonly kind: "androidPrivate"; readonly documentId: string }
  | { readonly kind: "contentUri"; readonly uri: string };

export interface RecentFileEntry {
  readonly id: string;
  readonly name: string;
  readonly path?: string;
  readonly reference?: FileReference;
  readonly savedAt: string;
}

export interface ProblemReportPreferences {
  readonly includeTechnicalInfo: boolean;
  readonly notifyWhenResolved: boolean;
  readonly contactEmail?: string;
}

export interface AvailableUpdate {
  readonly version: string;
  readonly date?: string;
  readonly body?: string;
}

export interface UpdateState {
  readonly lastAutomaticCheckAt?: string;
  readonly availableUpdate?: AvailableUpdate;
}

export interface AndroidSettings {
  readonly protectAppPreview: boolean;
}

export type McpPortMode = "automatic" | "fixed";
export type McpLogging = "disabled" | "metadata" | "detailed";

export interface McpNativeConfig {
  readonly enabled: boolean;
  readonly portMode: McpPortMode;
  readonly fixedPort: number;
  readonly logging: McpLogging;
  readonly logRetentionDays: number;
}

export type LocalAiBackend = "auto" | "cuda" | "vulkan" | "cpu";
export type GpuLayersMode = "maximum" | "cpu" | "custom";
export type BackendGpuLayersMode = "maximum" | "custom";

export interface BackendLayerSettings {
  readonly gpuLayersMode: BackendGpuLayersMode;
  readonly customGpuLayers: number;
}

export interface BackendSettings {
  readonly cuda: BackendLayerSettings;
  readonly vulkan: BackendLayerSettings;
}

export interface ModelSettings {
  readonly backend?: LocalAiBackend;
  readonly backendSettings?: BackendSettings;
  readonly gpuLayersMode: GpuLayersMode;
  readonly customGpuLayers: number;
}

export interface LocalAiSettings {
  readonly enabled: boolean;
  readonly assistantPanelVisible: boolean;
  readonly assistantPanelWidth: number;
  readonly idleUnloadMinutes: number;
  readonly diagnosticLoggingEnabled: boolean;
  readonly modelSettings: Readonly<Record<string, ModelSettings>>;
  readonly hideDiagnosticReportWarning?: true;
  readonly selectedModelKey?: string;
}

export interface WindowGeometry {
  readonly version: 1;
  readonly monitor: string;
  readonly width: number;
  readonly height: number;
  readonly offsetX: number;
  readonly offsetY: number;
  readonly maximized: boolean;
}

export interface AppSettings {
  readonly version: number;
  readonly locale: Locale;
  readonly recentFiles: readonly RecentFileEntry[];
  readonly problemReport: ProblemReportPreferences;
  readonly updates: UpdateState;
  readonly android: AndroidSettings;
  readonly mcp: McpNativeConfig;
  readonly localAi: LocalAiSettings;
  readonly windowsWindow?: WindowGeometry;
}

/** Engine layer configuration of one GPU backend; 999 layers means all of them. */
export interface LayerConfig {
  readonly mode: GpuLayersMode;
  readonly layers: number;
}

export interface BackendConfig {
  readonly mode: LocalAiBackend;
  readonly cuda: LayerConfig;
  readonly vulkan: LayerConfig;
}

export const maximumRecentFiles = 5;
export const maximumModelSettings = 100;
export const allGpuLayers = 999;
export const defaultAssistantPanelWidth = 420;
export const minimumAssistantPanelWidth = 320;
export const maximumAssistantPanelWidth = 720;

/** Raised by a whole-document save while the stored settings have not been read in this page. */
export class AppSettingsNotLoadedError extends Error {
  readonly code = "SETTINGS_NOT_LOADED";
  constructor() {
    super("The stored settings could not be read, so they are not overwritten");
    this.name = "AppSettingsNotLoadedError";
  }
}

// ---------------------------------------------------------------------------
// Value readers

type Members = Readonly<Record<string, unknown>>;

/** Own member of a stored object; inherited names (constructor, __proto__) count as missing. */
function member(source: unknown, key: string): unknown {
  if (!isRecord(source) || !Object.prototype.hasOwnProperty.call(source, key)) return undefined;
  return (source as Members)[key];
}

/**
 * Numeric conversion of stored values: numbers as they are; texts read as
 * numbers after trimming (empty gives 0; decimal, 0x, 0o and 0b forms);
 * true 1; false and null 0; an empty array 0 and a one-element array the
 * conversion of that element's text; anything else is not a number.
 */
export function toSettingsNumber(value: unknown): number {
  // Within these kinds the platform's own number conversion is exactly the rule
  // (an array reads as the text of its elements joined by commas).
  if (typeof value === "number" || typeof value === "string" || typeof value === "boolean" || value === null) {
    return Number(value);
  }
  if (Array.isArray(value)) return Number(value);
  return Number.NaN;
}

function integerInRange(value: unknown, minimum: number, maximum: number, fallback: number): number {
  const number = toSettingsNumber(value);
  return Number.isInteger(number) && number >= minimum && number <= maximum ? number : fallback;
}

function booleanOr(value: unknown, fallback: boolean): boolean {
  return typeof value === "boolean" ? value : fallback;
}

function trimmedText(value: unknown): string | undefined {
  if (typeof value !== "string") return undefined;
  const trimmed = value.trim();
  return trimmed === "" ? undefined : trimmed;
}

function utf8Length(text: string): number {
  return new TextEncoder().encode(text).length;
}

// ---------------------------------------------------------------------------
// Defaults

export function defaultMcpSettings(): McpNativeConfig {
  return { enabled: false, portMode: "automatic", fixedPort: 43110, logging: "disabled", logRetentionDays: 3 };
}

export function defaultLocalAiSettings(): LocalAiSettings {
  return {
    enabled: false,
    assistantPanelVisible: false,
    assistantPanelWidth: defaultAssistantPanelWidth,
    idleUnloadMinutes: 10,
    diagnosticLoggingEnabled: false,
    modelSettings: {},
  };
}

export function defaultModelSettings(): ModelSettings {
  return { gpuLayersMode: "maximum", customGpuLayers: allGpuLayers };
}

function defaultBackendLayerSettings(): BackendLayerSettings {
  return { gpuLayersMode: "maximum", customGpuLayers: allGpuLayers };
}

export function defaultAppSettings(locale: Locale): AppSettings {
  return {
    version: appSettingsVersion,
    locale,
    recentFiles: [],
    problemReport: { includeTechnicalInfo: true, notifyWhenResolved: false },
    updates: {},
    android: { protectAppPreview: false },
    mcp: defaultMcpSettings(),
    localAi: defaultLocalAiSettings(),
  };
}

/** The web view's language when it is one of ours (first two characters only), else "en". */
export function systemDefaultLocale(): Locale {
  return defaultSettingsLocale();
}

// ---------------------------------------------------------------------------
// Normalisation

const modelKeyPattern = /^[a-z0-9][a-z0-9-]{0,78}[a-z0-9]$/;

/** A model key: 2 to 80 lowercase ASCII letters, digits and hyphens, beginning and ending with a letter or digit. */
export function isValidModelKey(value: unknown): value is string {
  return typeof value === "string" && modelKeyPattern.test(value);
}

function normalizeFileReference(value: unknown): FileReference | undefined {
  if (!isRecord(value)) return undefined;
  const kind = member(value, "kind");
  if (kind === "desktopPath") {
    const path = member(value, "path");
    return typeof path === "string" && path.trim() !== "" ? { kind, path } : undefined;
  }
  if (kind === "androidPrivate") {
    const documentId = member(value, "documentId");
    return typeof documentId === "string" && /^[0-9a-f]{32}$/.test(documentId) ? { kind, documentId } : undefined;
  }
  if (kind === "contentUri") {
    const uri = member(value, "uri");
    return typeof uri === "string" && uri.trim() !== "" ? { kind, uri } : undefined;
  }
  return undefined;
}

function normalizeRecentFile(value: unknown, now: string): RecentFileEntry | undefined {
  const id = member(value, "id");
  const name = member(value, "name");
  if (typeof id !== "string" || typeof name !== "string") return undefined;
  const path = member(value, "path");
  const reference = normalizeFileReference(member(value, "reference"));
  const savedAt = member(value, "savedAt");
  return {
    id,
    name,
    ...(typeof path === "string" ? { path } : {}),
    ...(reference ? { reference } : {}),
    savedAt: typeof savedAt === "string" ? savedAt : now,
  };
}

function normalizeRecentFiles(value: unknown): RecentFileEntry[] {
  if (!Array.isArray(value)) return [];
  const now = new Date().toISOString();
  const entries: RecentFileEntry[] = [];
  for (const item of value) {
    const entry = normalizeRecentFile(item, now);
    if (entry) entries.push(entry);
    if (entries.length === maximumRecentFiles) break;
  }
  return entries;
}

function normalizeProblemReport(value: unknown): ProblemReportPreferences {
  const contactEmail = trimmedText(member(value, "contactEmail"));
  return {
    includeTechnicalInfo: booleanOr(member(value, "includeTechnicalInfo"), true),
    notifyWhenResolved: booleanOr(member(value, "notifyWhenResolved"), false),
    ...(contactEmail !== undefined ? { contactEmail } : {}),
  };
}

function normalizeAvailableUpdate(value: unknown): AvailableUpdate | undefined {
  if (!isRecord(value)) return undefined;
  const version = trimmedText(member(value, "version"));
  if (version === undefined) return undefined;
  const date = trimmedText(member(value, "date"));
  const body = trimmedText(member(value, "body"));
  return {
    version,
    ...(date !== undefined ? { date } : {}),
    ...(body !== undefined ? { body } : {}),
  };
}

function normalizeUpdates(value: unknown): UpdateState {
  const lastAutomaticCheckAt = trimmedText(member(value, "lastAutomaticCheckAt"));
  const availableUpdate = normalizeAvailableUpdate(member(value, "availableUpdate"));
  return {
    ...(lastAutomaticCheckAt !== undefined ? { lastAutomaticCheckAt } : {}),
    ...(availableUpdate ? { availableUpdate } : {}),
  };
}

function normalizeMcp(value: unknown): McpNativeConfig {
  const logging = member(value, "logging");
  return {
    enabled: member(value, "enabled") === true,
    portMode: member(value, "portMode") === "fixed" ? "fixed" : "automatic",
    fixedPort: integerInRange(member(value, "fixedPort"), 1024, 65535, 43110),
    logging: logging === "metadata" || logging === "detailed" ? logging : "disabled",
    logRetentionDays: integerInRange(member(value, "logRetentionDays"), 1, 7, 3),
  };
}

function normalizeBackendLayerSettings(value: unknown): BackendLayerSettings {
  return {
    gpuLayersMode: member(value, "gpuLayersMode") === "custom" ? "custom" : "maximum",
    customGpuLayers: integerInRange(member(value, "customGpuLayers"), 0, allGpuLayers, allGpuLayers),
  };
}

function isLocalAiBackend(value: unknown): value is LocalAiBackend {
  return value === "auto" || value === "cuda" || value === "vulkan" || value === "cpu";
}

function normalizeModelSettings(value: unknown): ModelSettings {
  if (!isRecord(value)) return defaultModelSettings();
  const backend = member(value, "backend");
  const backendSettings = member(value, "backendSettings");
  const mode = member(value, "gpuLayersMode");
  return {
    ...(isLocalAiBackend(backend) ? { backend } : {}),
    ...(isRecord(backendSettings)
      ? {
          backendSettings: {
            cuda: normalizeBackendLayerSettings(member(backendSettings, "cuda")),
            vulkan: normalizeBackendLayerSettings(member(backendSettings, "vulkan")),
          },
        }
      : {}),
    gpuLayersMode: mode === "cpu" || mode === "custom" ? mode : "maximum",
    customGpuLayers: integerInRange(member(value, "customGpuLayers"), 0, allGpuLayers, allGpuLayers),
  };
}

function normalizeModelSettingsMap(value: unknown): Record<string, ModelSettings> {
  // Only valid model keys get in, and none of them can name a prototype member.
  const result: Record<string, ModelSettings> = {};
  if (!isRecord(value)) return result;
  let count = 0;
  for (const key of Object.keys(value)) {
    if (!isValidModelKey(key)) continue;
    result[key] = normalizeModelSettings(value[key]);
    count += 1;
    if (count === maximumModelSettings) break;
  }
  return result;
}

function normalizeLocalAi(value: unknown): LocalAiSettings {
  const selectedModelKey = typeof member(value, "selectedModelKey") === "string"
    ? (member(value, "selectedModelKey") as string).trim()
    : undefined;
  return {
    enabled: member(value, "enabled") === true,
    assistantPanelVisible: member(value, "assistantPanelVisible") === true,
    assistantPanelWidth: clampAssistantPanelWidth(member(value, "assistantPanelWidth")),
    idleUnloadMinutes: integerInRange(member(value, "idleUnloadMinutes"), 0, 60, 10),
    diagnosticLoggingEnabled: member(value, "diagnosticLoggingEnabled") === true,
    modelSettings: normalizeModelSettingsMap(member(value, "modelSettings")),
    ...(member(value, "hideDiagnosticReportWarning") === true ? { hideDiagnosticReportWarning: true as const } : {}),
    ...(isValidModelKey(selectedModelKey) ? { selectedModelKey } : {}),
  };
}

function finiteNumberWithin(value: unknown, check: (n: number) => boolean): value is number {
  return typeof value === "number" && Number.isFinite(value) && check(value);
}

function normalizeWindowGeometry(value: unknown): WindowGeometry | undefined {
  if (!isRecord(value)) return undefined;
  const monitor = member(value, "monitor");
  const width = member(value, "width");
  const height = member(value, "height");
  const offsetX = member(value, "offsetX");
  const offsetY = member(value, "offsetY");
  const maximized = member(value, "maximized");
  const size = (n: number) => n > 0 && n <= 32768;
  const offset = (n: number) => Math.abs(n) <= 1000000;
  if (
    member(value, "version") !== 1 ||
    typeof monitor !== "string" ||
    monitor === "" ||
    utf8Length(monitor) > 256 ||
    !finiteNumberWithin(width, size) ||
    !finiteNumberWithin(height, size) ||
    !finiteNumberWithin(offsetX, offset) ||
    !finiteNumberWithin(offsetY, offset) ||
    typeof maximized !== "boolean"
  ) {
    return undefined;
  }
  return { version: 1, monitor, width, height, offsetX, offsetY, maximized };
}

function parseStored(text: string | null | undefined): unknown {
  if (text === null || text === undefined || text === "") return undefined;
  try {
    return JSON.parse(text) as unknown;
  } catch {
    return undefined;
  }
}

/**
 * Builds version-7 settings from the stored text. Null, empty or broken text,
 * and JSON that is not an object, give the defaults for the fallback locale.
 */
export function normalizeAppSettings(text: string | null | undefined, fallbackLocale: Locale): AppSettings {
  const stored = parseStored(text);
  if (!isRecord(stored)) return defaultAppSettings(fallbackLocale);
  const locale = member(stored, "locale");
  const windowsWindow = normalizeWindowGeometry(member(stored, "windowsWindow"));
  return {
    version: appSettingsVersion,
    locale: isSupportedLocale(locale) ? locale : fallbackLocale,
    recentFiles: normalizeRecentFiles(member(stored, "recentFiles")),
    problemReport: normalizeProblemReport(member(stored, "problemReport")),
    updates: normalizeUpdates(member(stored, "updates")),
    android: { protectAppPreview: booleanOr(member(member(stored, "android"), "protectAppPreview"), false) },
    mcp: normalizeMcp(member(stored, "mcp")),
    localAi: normalizeLocalAi(member(stored, "localAi")),
    ...(windowsWindow ? { windowsWindow } : {}),
  };
}

// ---------------------------------------------------------------------------
// Helpers of the local-AI and recent-file blocks

/** Width of the assistant panel: 420 when not a number, else rounded (halves up) into 320..720. */
export function clampAssistantPanelWidth(value: unknown): number {
  const number = toSettingsNumber(value);
  if (!Number.isFinite(number)) return defaultAssistantPanelWidth;
  return Math.min(maximumAssistantPanelWidth, Math.max(minimumAssistantPanelWidth, Math.round(number)));
}

function ownModelSettings(settings: LocalAiSettings, key: string): ModelSettings | undefined {
  return Object.prototype.hasOwnProperty.call(settings.modelSettings, key) ? settings.modelSettings[key] : undefined;
}

export function modelSettingsFor(settings: LocalAiSettings, modelKey: string): ModelSettings {
  return ownModelSettings(settings, modelKey) ?? defaultModelSettings();
}

/** GPU layer count sent to the engine: 0 for "cpu", the custom count for "custom", 999 (all) for "maximum". */
export function gpuLayersForModel(settings: LocalAiSettings, modelKey: string): number {
  const model = modelSettingsFor(settings, modelKey);
  if (model.gpuLayersMode === "cpu") return 0;
  if (model.gpuLayersMode === "custom") return model.customGpuLayers;
  return allGpuLayers;
}

export function backendSettingsFor(model: ModelSettings): BackendSettings {
  if (model.backendSettings) return model.backendSettings;
  return {
    cuda: defaultBackendLayerSettings(),
    vulkan: {
      gpuLayersMode: model.gpuLayersMode === "cpu" ? "maximum" : model.gpuLayersMode,
      customGpuLayers: model.customGpuLayers,
    },
  };
}

export function effectiveBackend(model: ModelSettings): LocalAiBackend {
  if (model.backend) return model.backend;
  return model.gpuLayersMode === "cpu" ? "cpu" : "auto";
}

function layerConfig(side: { readonly gpuLayersMode: GpuLayersMode; readonly customGpuLayers: number }): LayerConfig {
  const layers = side.gpuLayersMode === "maximum" ? allGpuLayers : side.gpuLayersMode === "cpu" ? 0 : side.customGpuLayers;
  return { mode: side.gpuLayersMode, layers };
}

export function backendConfigForModel(model: ModelSettings): BackendConfig {
  const sides = backendSettingsFor(model);
  return { mode: effectiveBackend(model), cuda: layerConfig(sides.cuda), vulkan: layerConfig(sides.vulkan) };
}

function sameLayerConfig(a: LayerConfig, b: LayerConfig): boolean {
  return a.mode === b.mode && a.layers === b.layers;
}

/** Whether the engine settings of one model differ between two local-AI blocks. */
export function modelSettingsChanged(previous: LocalAiSettings, next: LocalAiSettings, modelKey?: string): boolean {
  if (!modelKey) return false;
  const before = modelSettingsFor(previous, modelKey);
  const after = modelSettingsFor(next, modelKey);
  const a = backendConfigForModel(before);
  const b = backendConfigForModel(after);
  return (
    a.mode !== b.mode ||
    !sameLayerConfig(a.cuda, b.cuda) ||
    !sameLayerConfig(a.vulkan, b.vulkan) ||
    before.gpuLayersMode !== after.gpuLayersMode ||
    before.customGpuLayers !== after.customGpuLayers
  );
}

/** Switching local AI on shows the assistant panel and switching it off hides it; otherwise the panel stays as it was. */
export function withLocalAiEnabledChange(previous: LocalAiSettings, next: LocalAiSettings): LocalAiSettings {
  const assistantPanelVisible = previous.enabled !== next.enabled ? next.enabled : previous.assistantPanelVisible;
  return { ...next, assistantPanelVisible };
}

export function fileReferenceKey(reference: FileReference): string {
  switch (reference.kind) {
    case "desktopPath":
      return `desktop:${reference.path}`;
    case "androidPrivate":
      return `android:${reference.documentId}`;
    case "contentUri":
      return `content:${reference.uri}`;
  }
}

export function isSameFileReference(a?: FileReference, b?: FileReference): boolean {
  return a !== undefined && b !== undefined && fileReferenceKey(a) === fileReferenceKey(b);
}

// ---------------------------------------------------------------------------
// Reading and saving

// Outside the desktop host: the page's only copy, made by the first read.
let memorySettings: AppSettings | undefined;
// Saves and updates run one at a time, in call order.
let writeQueue: Promise<unknown> = Promise.resolve();
// Outcome of the first read of the stored settings in this page. Until it has
// succeeded, a whole-document save cannot be based on what is stored, so it is
// refused rather than allowed to replace the file with defaults.
let firstStoredRead: Promise<boolean> | undefined;
// Whether the last stored text read was not a settings document (not JSON,
// or not an object). Background writes that the user did not ask for (the
// automatic update check) leave such a file alone.
let storedTextDamaged = false;

function isDamagedSettingsText(text: unknown): boolean {
  if (typeof text !== "string" || text.trim() === "") return false;
  try {
    const value: unknown = JSON.parse(text);
    return value === null || typeof value !== "object" || Array.isArray(value);
  } catch {
    return true;
  }
}

/** True when the stored settings file, as last read, could not be read as settings. */
export function isStoredSettingsFileDamaged(): boolean {
  return storedTextDamaged;
}

function serialised<T>(task: () => Promise<T>): Promise<T> {
  const run = writeQueue.then(task);
  writeQueue = run.then(
    () => undefined,
    () => undefined,
  );
  return run;
}

async function readStored(fallbackLocale: Locale): Promise<AppSettings> {
  if (!isDesktopHost()) {
    memorySettings ??= defaultAppSettings(fallbackLocale);
    return memorySettings;
  }
  const request = invoke("read_app_settings");
  firstStoredRead ??= request.then(
    () => true,
    () => false,
  );
  const text = await request;
  storedTextDamaged = isDamagedSettingsText(text);
  return normalizeAppSettings(typeof text === "string" ? text : null, fallbackLocale);
}

async function writeStored(settings: AppSettings): Promise<AppSettings> {
  const normalized = normalizeAppSettings(JSON.stringify(settings), systemDefaultLocale());
  if (!isDesktopHost()) {
    memorySettings = normalized;
    return normalized;
  }
  // The window placement belongs to the back end: it is never sent from here.
  const { windowsWindow: _placement, ...content } = normalized;
  await invoke("save_app_settings", { content: JSON.stringify(content, null, 2) });
  return normalized;
}

/** The current settings: read from the back end and normalised, or the page's in-memory copy outside the host. */
export function readAppSettings(fallbackLocale: Locale = systemDefaultLocale()): Promise<AppSettings> {
  return readStored(fallbackLocale);
}

/**
 * Saves a whole settings document and answers what was saved (normalised).
 * Inside the host it is refused with `AppSettingsNotLoadedError` while the
 * stored settings have not been read successfully in this page.
 */
export function saveAppSettings(settings: AppSettings): Promise<AppSettings> {
  return serialised(async () => {
    if (isDesktopHost() && !(await (firstStoredRead ?? Promise.resolve(false)))) {
      throw new AppSettingsNotLoadedError();
    }
    return writeStored(settings);
  });
}

/**
 * Reads the settings, applies the change and saves the result; answers the
 * saved settings. Updates run one after another, so none is lost. The change
 * must not itself save or update the settings.
 */
export function updateAppSettings(change: (settings: AppSettings) => AppSettings | Promise<AppSettings>): Promise<AppSettings> {
  return serialised(async () => {
    const current = await readStored(systemDefaultLocale());
    const next = await change(current);
    return writeStored(next);
  });
}

/** For tests: forget the in-memory settings, the write queue and the first-read outcome. */
export function resetAppSettingsModelForTests(): void {
  memorySettings = undefined;
  writeQueue = Promise.resolve();
  firstStoredRead = undefined;
  storedTextDamaged = false;
}
