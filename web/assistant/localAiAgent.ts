// The assistant facade the panel uses: one agent per message sent.

import { AgentOrchestrator, type AgentOrchestratorOptions } from "./agentOrchestrator";
import type { AiChatMessage } from "../local-ai/chatTypes";
import type { AssistantMessage } from "./requestRun";

export class LocalAiAgent {
  readonly orchestrator: AgentOrchestrator;

  /** Builds the orchestrator at once, so construction fails as the orchestrator's does. */
  constructor(options: AgentOrchestratorOptions) {
    this.orchestrator = new AgentOrchestrator(options);
  }

  send(messages: readonly AiChatMessage[], signal?: AbortSignal): Promise<AssistantMessage> {
    return this.orchestrator.send(messages, signal);
  }
}
