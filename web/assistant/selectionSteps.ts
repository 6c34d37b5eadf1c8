// The steps of one tool selection that depend only on their inputs: what the
// selection knows before its first attempt, the system message of an attempt
// (the selector's or the write audit's), and what an audit's verdict makes of
// the candidate selection.

import { todayIsoDate } from "../document/dates";
import type { IdentifierLabels } from "./agentStrategies";
import { type DecisionTransport, structuredDecisionTransport } from "./jsonSchema";
import type { JsonObject } from "./jsonValues";
import type { ModelProfile } from "./modelRegistry";
import { calendarReferenceSentence, reselectMissingCorrection, reselectRedundantCorrection, selectionRequestSentence } from "./orchestratorPrompts";
import type { McpToolDescriptor } from "./toolContract";
import type { CreateEnums } from "./toolDefinitions";
import { finalRouteAudit, type ToolSelection, toolSelectionPrompt } from "./toolSelection";
import {
  missingDiscoveryFacts,
  redundantReadFacts,
  repairRequiredInputPresence,
  type WriteAuditVerdict,
  writeSelectionAuditPrompt,
  writeSelectionAuditSchema,
} from "./writeAudit";

/** What a selection knows before its first attempt. */
export interface SelectionSetup {
  policy: ModelProfile["policy"];
  request: string;
  catalogue: string;
  labels: IdentifierLabels;
  createEnums: CreateEnums;
  nativeSelection: boolean;
  nativeAudit: boolean;
  selectionSchema: JsonObject;
}

/** A write selection waiting for its audit: the candidate and the selector's reply it came from. */
export interface PendingAudit {
  candidate: ToolSelection;
  response: string;
}

/** One attempt: the selector's, or the audit of `pending` over its write tools `audited`. */
export interface SelectionAttempt {
  retry: boolean;
  pending: PendingAudit | undefined;
  audited: readonly McpToolDescriptor[];
  auditEnums: CreateEnums;
  correction: string;
  hint: string | undefined;
}

/** The system message of an attempt and the transport its answer comes back through. */
export function selectionAttemptMessage(setup: SelectionSetup, attempt: SelectionAttempt): { system: string; transport: DecisionTransport } {
  const { policy, request, labels } = setup;
  const execution = policy.execution;
  const { pending, audited } = attempt;
  const transport = pending
    ? structuredDecisionTransport(writeSelectionAuditSchema(audited), "submit_write_audit", setup.nativeAudit, (args) => repairRequiredInputPresence(args, audited))
    : structuredDecisionTransport(setup.selectionSchema, "submit_tool_selection", setup.nativeSelection);
  let system = pending
    ? writeSelectionAuditPrompt({
        tools: audited,
        request,
        selectorResponse: pending.response,
        modelConstraints: policy.selectorInstructions,
        outputInstruction: transport.outputInstruction,
        labels,
        resolvedCreateEnums: attempt.auditEnums,
        candidate: pending.candidate,
      })
    : toolSelectionPrompt({
        compactCatalogue: setup.catalogue,
        labels,
        retry: attempt.retry,
        modelConstraints: policy.selectorInstructions,
        outputInstruction: transport.outputInstruction,
        native: setup.nativeSelection,
      }) + selectionRequestSentence(request);
  system += transport.prompt;
  if (attempt.hint !== undefined && attempt.hint !== "") system += `\n\n${attempt.hint}`;
  if (execution.provideRelativeCalendarReference) system += `\n\n${calendarReferenceSentence(todayIsoDate())}`;
  if (!pending) system += `\n\n${finalRouteAudit}`;
  if (attempt.correction !== "") system += `\n\n${attempt.correction}`;
  if (pending) system += missingDiscoveryFacts(audited, pending.candidate) + redundantReadFacts(audited, pending.candidate);
  return { system, transport };
}

/** What an audit's verdict makes of the candidate: a decision, a rejection, or a new selection with a correction. */
export type AuditStep = { kind: "decided"; decision: ToolSelection } | { kind: "rejected" } | { kind: "reselect"; correction: string };

/**
 * The step an audit verdict leads to. An approved write gains the status tool
 * first; a candidate without it to add, or already at twelve tools without
 * it, fails with "AI_TOOL_SELECTION_INVALID".
 */
export function auditStep(verdict: WriteAuditVerdict, candidate: ToolSelection, authorized: readonly McpToolDescriptor[]): AuditStep {
  switch (verdict.decision) {
    case "reject":
      return { kind: "rejected" };
    case "unsupported":
      return {
        kind: "decided",
        decision: {
          primary: [],
          fallback: [],
          intent: "general",
          explicitMutationRequested: false,
          needsClarification: false,
          missingRequiredInputs: [],
          entityMentions: candidate.entityMentions,
          semanticIntent: { ...candidate.semanticIntent, ambiguity: "none" },
          unsupportedMutation: { inputPaths: verdict.unsupportedInputPaths, explanation: verdict.unsupportedExplanation },
        },
      };
    case "reselect_missing":
      return { kind: "reselect", correction: reselectMissingCorrection(verdict.referenceNeeds) };
    case "reselect_redundant":
      return { kind: "reselect", correction: reselectRedundantCorrection };
    case "clarify":
      return {
        kind: "decided",
        decision: {
          primary: [],
          fallback: [],
          intent: "clarify",
          explicitMutationRequested: false,
          needsClarification: true,
          missingRequiredInputs: verdict.missingRequiredInputs,
          entityMentions: candidate.entityMentions,
          semanticIntent: { ...candidate.semanticIntent, ambiguity: "blocking" },
        },
      };
    default: {
      const status = authorized.find((tool) => tool.name === "get_mcp_status");
      const others = candidate.primary.filter((tool) => tool.name !== "get_mcp_status");
      if (status === undefined || (candidate.primary.length >= 12 && others.length === candidate.primary.length)) throw new Error("AI_TOOL_SELECTION_INVALID");
      return { kind: "decided", decision: { ...candidate, primary: [status, ...others] } };
    }
  }
}
