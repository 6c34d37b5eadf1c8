// The application context a tool call runs against.

import type { VoreviDocument } from "../document/types";
import type { OstrelProvider } from "./marketTools";

export interface McpApplicationContext {
  /** The MCP setting `enabled`. */
  readonly globalEnabled: boolean;
  /** The runtime profile allows hosting the local MCP server. */
  readonly serverAvailable: boolean;
  readonly document: VoreviDocument | null | undefined;
  readonly documentSessionId: string | null | undefined;
  readonly documentRevision: number;
  /** Commits a new document, guarded by session and revision. */
  readonly updateDocument?: (document: VoreviDocument) => unknown;
  /** "local-agent" for the assistant; anything else is an outside client. */
  readonly accessMode?: string;
  /** Local agent only: the user confirmed this very write. */
  readonly localWriteConfirmed?: boolean;
  /** Replaces the default market-data provider. */
  readonly ostrelProvider?: OstrelProvider;
}
