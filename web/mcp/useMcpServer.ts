// The application hook of the MCP server: session identity and revision of
// the open document, the application context of every tool call, answers to
// forwarded requests, and the back-end server kept in line with the settings.

import { useCallback, useEffect, useRef, useState } from "react";
import type { McpNativeConfig } from "../app/settings";
import { invoke, isDesktopHost, listen } from "../bridge";
import type { McpServerStatus } from "../bridge/mcpTypes";
import type { JsonValue } from "../shared/json";
import type { VoreviDocument } from "../document/types";
import type { McpForwardedRequest } from "./bridge";
import type { McpApplicationContext } from "./context";
import { advanceSession, emptySession, guardedCommit, type SessionHolder, type SessionState } from "./session";

export type { McpServerStatus };

export const initialMcpStatus: McpServerStatus = {
  available: false,
  running: false,
  supportedProtocolVersion: "2026-07-28",
  activeClients: [],
};

export interface McpServerOptions {
  readonly available: boolean;
  readonly settings: McpNativeConfig;
  readonly document: VoreviDocument | null;
  readonly documentIdentity: string;
  /** The workspace's single mutation path; returns the document it then holds. */
  readonly updateDocument: (document: VoreviDocument) => VoreviDocument;
  readonly onError: (error: unknown) => void;
}

export const statusPollMs = 3000;

export function useMcpServer(options: McpServerOptions) {
  const { available, settings, document, documentIdentity } = options;
  const [status, setStatus] = useState<McpServerStatus>(initialMcpStatus);
  const session = useRef<SessionState>(emptySession);
  session.current = advanceSession(session.current, document, documentIdentity);
  const latest = useRef(options);
  latest.current = options;

  const holder: SessionHolder = {
    current: () => session.current,
    replace: (next) => {
      session.current = next;
    },
  };
  const buildContext = (): McpApplicationContext => {
    const state = session.current;
    return {
      globalEnabled: latest.current.settings.enabled,
      serverAvailable: latest.current.available,
      document: state.document,
      documentSessionId: state.sessionId,
      documentRevision: state.revision,
      updateDocument: guardedCommit(holder, state.sessionId, state.revision, (next) => latest.current.updateDocument(next)),
    };
  };
  const contextRef = useRef(buildContext);
  contextRef.current = buildContext;
  const getApplicationContext = useCallback(() => contextRef.current(), []);

  const hosted = available && isDesktopHost();
  const { enabled, portMode, fixedPort, logging, logRetentionDays } = settings;

  useEffect(() => {
    if (!hosted) {
      setStatus(initialMcpStatus);
      return;
    }
    let live = true;
    const config = { enabled, portMode, fixedPort, logging, logRetentionDays };
    invoke("configure_mcp_server", { config }).then(
      (next) => live && setStatus(next),
      (error) => latest.current.onError(error),
    );
    return () => {
      live = false;
    };
  }, [hosted, enabled, portMode, fixedPort, logging, logRetentionDays]);

  useEffect(() => {
    if (!hosted) return;
    let listening = true;
    const unlisten = listen<McpForwardedRequest>("nestkeep://mcp-request", (request) => {
      const context = contextRef.current();
      // The tool catalogue and its executor load with the first request.
      void import("./bridge")
        .then(({ handleMcpBridgeRequest }) => handleMcpBridgeRequest(request, context))
        .then((response) => invoke("complete_mcp_request", { requestKey: request.requestKey, response: response as JsonValue }))
        .catch((error: unknown) => {
          if (listening) latest.current.onError(error);
        });
    });
    return () => {
      listening = false;
      unlisten();
    };
  }, [hosted]);

  useEffect(() => {
    if (!hosted || !enabled) return;
    const timer = setInterval(() => {
      invoke("get_mcp_server_status").then(setStatus, () => undefined);
    }, statusPollMs);
    return () => clearInterval(timer);
  }, [hosted, enabled]);

  const configureServer = useCallback(async (config: McpNativeConfig) => {
    const next = await invoke("configure_mcp_server", { config });
    setStatus(next);
    return next;
  }, []);
  const copyClientConfiguration = useCallback(async () => {
    const text = await invoke("get_mcp_client_configuration");
    await navigator.clipboard.writeText(text);
  }, []);
  const renewAccessToken = useCallback(async () => setStatus(await invoke("renew_mcp_access_token")), []);
  const revokeConnections = useCallback(async () => setStatus(await invoke("revoke_mcp_connections")), []);

  return {
    status,
    configureServer,
    copyClientConfiguration,
    renewAccessToken,
    revokeConnections,
    getApplicationContext,
    documentSessionId: session.current.sessionId,
  };
}
