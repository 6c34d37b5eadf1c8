// The one error type of the tool contract: an upper snake case code, one
// English sentence and optional details. Every business failure of a tool is
// raised this way; the bridge and the assistant read only these three fields.

export type McpToolErrorCode =
  | "INVALID_ARGUMENT"
  | "NOT_FOUND"
  | "NO_DOCUMENT"
  | "READ_NOT_ALLOWED"
  | "WRITE_NOT_ALLOWED"
  | "MCP_SERVER_DISABLED"
  | "DOCUMENT_SESSION_CHANGED"
  | "REVISION_CONFLICT"
  | "LOCAL_CONFIRMATION_REQUIRED"
  | "CONFIRMATION_REQUIRED"
  | "CONFIRMATION_EXPIRED"
  | "CONFIRMATION_MISMATCH"
  | "DEPENDENCY_CONFLICT"
  | "MISSING_EXCHANGE_RATE"
  | "OSTREL_SERVICE_UNAVAILABLE"
  | "OSTREL_RESULT_NOT_FOUND"
  | "OSTREL_RATE_LIMITED"
  | "INTERNAL_ERROR";

export class McpToolError extends Error {
  readonly code: McpToolErrorCode;
  readonly details?: unknown;
  constructor(code: McpToolErrorCode, message: string, details?: unknown) {
    super(message);
    this.name = "McpToolError";
    this.code = code;
    if (details !== undefined) this.details = details;
  }
}

export function throwMcpError(code: McpToolErrorCode, message: string, details?: unknown): never {
  throw new McpToolError(code, message, details);
}

export function isMcpToolError(error: unknown): error is McpToolError {
  return error instanceof McpToolError;
}
