// The diagnostics of one import: a bounded in-memory journal of the steps of
// an analysis (never written to disk by itself), the reduction of any failure
// to an error code, the message key the import dialog shows for it, and the
// error report the user may save. Heavy details (source, messages, tool
// exchanges) are kept only when diagnostic logging is on, without secrets and
// without the model's reasoning.

import { ImportValidationError } from "./importValidation";

export const maximumImportEvents = 512;
export const importDetailByteLimit = 25_165_824;

export type ImportDiagnosticStage =
  | "availability"
  | "start"
  | "runtime"
  | "configuration"
  | "counter"
  | "request"
  | "response"
  | "tool-result"
  | "validation"
  | "reference-acquired"
  | "finished";

export interface ImportDiagnosticEvent {
  stage: ImportDiagnosticStage;
  at: string;
  [field: string]: unknown;
}

export interface ImportDiagnosticsSnapshot {
  startedAt: string;
  detailedCaptureEnabled: boolean;
  omittedDetails: number;
  detailByteLimit: number;
  events: ImportDiagnosticEvent[];
}

const secretKey = /secret|password|authorization|api.?key/i;

function withoutSecrets(value: unknown): unknown {
  if (Array.isArray(value)) return value.map(withoutSecrets);
  if (value === null || typeof value !== "object") return value;
  const out: Record<string, unknown> = {};
  for (const [key, member] of Object.entries(value as Record<string, unknown>)) {
    if (key === "reasoningContent" || secretKey.test(key)) continue;
    out[key] = withoutSecrets(member);
  }
  return out;
}

export class ImportDiagnostics {
  readonly startedAt: string;
  readonly detailed: boolean;
  private readonly events: ImportDiagnosticEvent[] = [];
  private bytes = 0;
  private omitted = 0;
  private readonly now: () => string;

  constructor(detailed: boolean, now: () => string = () => new Date().toISOString()) {
    this.detailed = detailed;
    this.now = now;
    this.startedAt = now();
  }

  record(stage: ImportDiagnosticStage, fields: Record<string, unknown> = {}, detail?: unknown): void {
    try {
      if (this.events.length >= maximumImportEvents) {
        this.omitted += 1;
        return;
      }
      const event: ImportDiagnosticEvent = { ...(JSON.parse(JSON.stringify(fields)) as Record<string, unknown>), stage, at: this.now() };
      if (this.detailed && detail !== undefined) {
        const text = JSON.stringify(withoutSecrets(detail));
        const size = new TextEncoder().encode(text).length;
        if (text !== undefined && this.bytes + size <= importDetailByteLimit) {
          event.detail = JSON.parse(text);
          this.bytes += size;
        } else {
          this.omitted += 1;
        }
      }
      this.events.push({ stage, at: event.at, ...withoutKeys(event, ["stage", "at"]) });
    } catch {
      this.omitted += 1;
    }
  }

  snapshot(): ImportDiagnosticsSnapshot {
    return JSON.parse(
      JSON.stringify({
        startedAt: this.startedAt,
        detailedCaptureEnabled: this.detailed,
        omittedDetails: this.omitted,
        detailByteLimit: importDetailByteLimit,
        events: this.events,
      }),
    ) as ImportDiagnosticsSnapshot;
  }
}

function withoutKeys(record: Record<string, unknown>, keys: string[]): Record<string, unknown> {
  const copy = { ...record };
  for (const key of keys) delete copy[key];
  return copy;
}

const codePattern = /^(?:AI|IMPORT)_[A-Z0-9_]{1,70}$/;

/** The error's code, or "AI_UNKNOWN_FRONTEND_ERROR" when its message is not one. */
export function importErrorCode(error: unknown): string {
  const text = typeof error === "string" ? error : error instanceof Error ? error.message : "";
  return codePattern.test(text) ? text : "AI_UNKNOWN_FRONTEND_ERROR";
}

/** The code shown with a failed analysis: a validation failure's diagnostic, else the error code. */
export function importDisplayedCode(error: unknown): string {
  return error instanceof ImportValidationError ? error.diagnostic : importErrorCode(error);
}

export type ImportMessageKey =
  | "sourceError"
  | "sourceLimit"
  | "textError"
  | "pdfImageError"
  | "pdfError"
  | "clipboardError"
  | "imageError"
  | "incompatibleError"
  | "absentError"
  | "engineStartTimeoutError"
  | "timeoutError"
  | "cancelled"
  | "responseError"
  | "contextError"
  | "stoppedError"
  | "httpError"
  | "unavailableError";

// First match wins. The engine's start time-out is told apart from an
// analysis that took too long: it says nothing about the source.
const keyPatterns: readonly [RegExp, ImportMessageKey][] = [
  [/SOURCE_INVALID/, "sourceError"],
  [/SOURCE_LIMIT/, "sourceLimit"],
  [/TEXT_INVALID/, "textError"],
  [/PDF_IMAGE/, "pdfImageError"],
  [/PDF_INVALID/, "pdfError"],
  [/CLIPBOARD/, "clipboardError"],
  [/IMAGE_INVALID/, "imageError"],
  [/INCOMPATIBLE|IMAGE_UNSUPPORTED|CAPABILITY_UNAVAILABLE/, "incompatibleError"],
  [/MODEL_ABSENT|PACK_MISSING/, "absentError"],
  [/ENGINE_START_TIMEOUT/, "engineStartTimeoutError"],
  [/TIMEOUT/, "timeoutError"],
  [/CANCELLED/, "cancelled"],
  [/RESPONSE_INVALID/, "responseError"],
  [/CONTEXT_LIMIT/, "contextError"],
  [/ENGINE_STOPPED|NOT_RUNNING/, "stoppedError"],
  [/HTTP/, "httpError"],
];

export function importErrorMessageKey(error: unknown): ImportMessageKey {
  const text = error instanceof Error ? `${error.name}: ${error.message}` : String(error);
  for (const [pattern, key] of keyPatterns) if (pattern.test(text)) return key;
  return "unavailableError";
}

/** The diagnostic line under the source form: a validation diagnostic, the transport's for another response error, else none. */
export function importDiagnosticLine(error: unknown): string | undefined {
  if (error instanceof ImportValidationError) return error.diagnostic;
  return importErrorMessageKey(error) === "responseError" ? "IMPORT/TRANSPORT/response-invalid" : undefined;
}

export interface ImportErrorReport {
  schemaVersion: "1.1";
  reportType: "intelligent-import";
  createdAt: string;
  application: { name: "Nestkeep"; version: string; platform: string };
  error: { message: string; code: string };
  analysis: ImportDiagnosticsSnapshot;
}

export function buildImportErrorReport(
  diagnostics: ImportDiagnostics,
  message: string,
  code: string,
  applicationVersion: string,
  createdAt: string = new Date().toISOString(),
  platform = "linux",
): ImportErrorReport {
  return {
    schemaVersion: "1.1",
    reportType: "intelligent-import",
    createdAt,
    application: { name: "Nestkeep", version: applicationVersion, platform },
    error: { message, code },
    analysis: diagnostics.snapshot(),
  };
}

/** "nestkeep-import-report-<createdAt with ':' and '.' as '-'>.json". */
export function importReportFileName(createdAt: string): string {
  return `nestkeep-import-report-${createdAt.replace(/[:.]/g, "-")}.json`;
}
