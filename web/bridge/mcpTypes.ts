// Records of the MCP server commands, as the back end writes them.

/** The `mcp` block of the settings, sent whole to configure_mcp_server. */
export interface McpServerConfig {
  readonly enabled: boolean;
  readonly portMode: "fixed" | "automatic";
  readonly fixedPort: number;
  readonly logging: "disabled" | "metadata" | "detailed";
  readonly logRetentionDays: number;
}

export interface McpClientEntry {
  readonly id: string;
  readonly name: string;
  readonly version: string;
  readonly lastSeenAtMs: number;
  readonly requestCount: number;
}

/** What every MCP command answers; the token never appears in it. */
export interface McpServerStatus {
  readonly available: boolean;
  readonly running: boolean;
  readonly endpoint?: string | null;
  readonly port?: number | null;
  readonly supportedProtocolVersion: string;
  readonly activeClients: readonly McpClientEntry[];
  readonly errorCode?: string | null;
}
