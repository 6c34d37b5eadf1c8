// The error texts of the assistant: which catalogue text a failed request
// shows. One rule holds for every pattern: each matches anywhere in the
// error's text form, the first (the capability code) with its case, every
// other one ignoring case.

export type AssistantErrorKey =
  | "capabilityUnavailable"
  | "memoryInsufficient"
  | "packageInvalid"
  | "diskInsufficient"
  | "contextExceeded"
  | "dataNotConsulted"
  | "requestTimeout"
  | "engineHttpError"
  | "responseInvalid"
  | "engineUnavailable"
  | "engineStopped";

/** Every catalogue key the error texts use. */
export type AssistantTextKey = AssistantErrorKey | "backendManualFailed" | "changeAppliedBeforeFailure" | "responseTooLarge";

const patterns: readonly [RegExp, AssistantErrorKey][] = [
  [/AI_CAPABILITY_UNAVAILABLE/, "capabilityUnavailable"],
  [/MEMORY|ALLOC/i, "memoryInsufficient"],
  [/CATALOG|MANIFEST|SIGNATURE|HASH|INCOMPATIBLE|PACK_MISSING|PACKAGE_SIZE_INVALID/i, "packageInvalid"],
  [/DISK_SPACE/i, "diskInsufficient"],
  [/CONTEXT_LIMIT/i, "contextExceeded"],
  [/REQUIRED_DATA_NOT_READ/i, "dataNotConsulted"],
  [/REQUEST_TIMEOUT/i, "requestTimeout"],
  [/AI_HTTP_|ENGINE_HTTP/i, "engineHttpError"],
  [/RESPONSE_INVALID/i, "responseInvalid"],
  [/ENGINE_UNAVAILABLE|ENGINE_CLIENT_FAILED/i, "engineUnavailable"],
  [/ENGINE_STOPPED|ENGINE_START|ENGINE_NOT_RUNNING|ENGINE_TASK_FAILED|MODEL/i, "engineStopped"],
];

/** The error's text form: "Error: <message>" for an error object, else its string form. */
export function errorTextForm(error: unknown): string {
  if (error instanceof Error) return `Error: ${error.message}`;
  return String(error);
}

/** The catalogue key of a failed request's text, or undefined when no pattern matches. */
export function assistantErrorMessageKey(error: unknown): AssistantErrorKey | undefined {
  const text = errorTextForm(error);
  return patterns.find(([pattern]) => pattern.test(text))?.[1];
}

/** The tools of the writes a failed request had already applied, when it carries them. */
function appliedWrites(error: unknown): string[] {
  if (!(error instanceof Error) || error.name !== "FailureAfterWriteError" || !("applied" in error) || !Array.isArray(error.applied)) return [];
  return error.applied.map((entry: { tool?: unknown }) => (typeof entry.tool === "string" ? entry.tool : "")).filter((name) => name !== "");
}

/**
 * The sentence the panel shows for a failed request; `lookup` gives a key's
 * text in the panel's locale. A failure after a confirmed write first says
 * that the change was applied, so that the user does not ask for it again.
 */
export function assistantErrorText(error: unknown, lookup: (key: AssistantTextKey) => string): string {
  const applied = appliedWrites(error);
  const failure = failureText(error, lookup);
  if (applied.length === 0) return failure;
  const tools = [...new Set(applied)].join(", ");
  return `${lookup("changeAppliedBeforeFailure").replace("{tools}", () => tools)} ${failure}`;
}

function failureText(error: unknown, lookup: (key: AssistantTextKey) => string): string {
  const text = errorTextForm(error);
  if (text.includes("AI_BACKEND_MANUAL_FAILED")) return lookup("backendManualFailed");
  if (text.includes("AI_RESPONSE_TOO_LARGE")) return lookup("responseTooLarge");
  const key = assistantErrorMessageKey(error);
  if (key !== undefined) return lookup(key);
  return text.replace(/^Error:\s*/, "");
}
