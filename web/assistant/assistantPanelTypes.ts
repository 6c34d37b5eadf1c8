// What the assistant panel takes and reaches outside itself: its props, the
// services that tests replace, the agent it drives and a write waiting for
// the user's answer.

import type { LocalAiSettings } from "../app/settings";
import type { Locale } from "../i18n/locales";
import type { AiStatus, InstalledLocalModel, startLocalAiEngine } from "../local-ai/client";
import type { AgentCallbacks, WriteConfirmationRequest } from "./agentTypes";
import type { AssistantActivity } from "./assistantPanelModel";
import type { AssistantImage, AssistantMessage } from "./requestRun";
import type { McpApplicationContext, ToolContract } from "./toolContract";

export interface AssistantAgent {
  send(messages: readonly AssistantMessage[], signal: AbortSignal): Promise<AssistantMessage>;
}

export interface AssistantAgentOptions {
  readonly locale: Locale;
  readonly contract: ToolContract;
  readonly context: () => McpApplicationContext;
  readonly modelIdentity: unknown;
  readonly callbacks: AgentCallbacks;
}

/** What the panel reaches outside itself; tests replace it. */
export interface AssistantPanelServices {
  readonly getStatus: () => Promise<AiStatus>;
  readonly listModels: () => Promise<InstalledLocalModel[]>;
  readonly startEngine: typeof startLocalAiEngine;
  readonly cancelGeneration: () => Promise<void>;
  readonly stopEngine: () => Promise<unknown>;
  readonly saveReport: (report: unknown, suggestedName: string, dialogTitle: string) => Promise<unknown>;
  readonly createAgent: (options: AssistantAgentOptions) => AssistantAgent;
  readonly writeClipboard: (text: string) => Promise<void>;
  readonly readImage: (file: File) => Promise<AssistantImage>;
  readonly now: () => Date;
}

export interface AssistantPanelProps {
  readonly locale: Locale;
  readonly settings: LocalAiSettings;
  readonly documentSessionId: string;
  readonly visible: boolean;
  readonly applicationVersion: string;
  readonly platform: string;
  readonly context: () => McpApplicationContext;
  /** The tool contract of the open document (the MCP bridge's). */
  readonly contract: ToolContract;
  readonly onOpenSettings: () => void;
  readonly onActivityChange: (activity: AssistantActivity) => void;
  readonly onHideDiagnosticReportWarning: () => Promise<void>;
  readonly embedded?: boolean;
  readonly services?: AssistantPanelServices;
}

/** A proposed write waiting for the user: confirming or declining resolves the agent's question. */
export interface PendingProposal {
  readonly request: WriteConfirmationRequest;
  readonly resolve: (accepted: boolean) => void;
}

export type ReportStatus = "idle" | "saving" | "saved" | "error";
