// The local assistant driven from the page (no panel yet): `LocalAiAgent`
// answers one request against the real local-AI commands of the bridge, over
// a fixture portfolio held by the workspace's document store (so a write can
// be undone as the user would), with the write confirmation scripted.
import { fixturePortfolio, fixtureSessionId } from "../../../web/assistant/fixtures/portfolio";
import { assistantErrorMessageKey, assistantErrorText } from "../../../web/assistant/assistantErrors";
import { LocalAiAgent } from "../../../web/assistant/localAiAgent";
import type { WriteConfirmationRequest } from "../../../web/assistant/agentOrchestrator";
import type { VoreviDocument } from "../../../web/document/types";
import { listInstalledLocalModels, setLocalAiDiagnosticLogging, startLocalAiEngine } from "../../../web/local-ai/client";
import { localAiMessage } from "../../../web/local-ai/messages";
import { loadLocaleCatalog } from "../../../web/i18n/messages";
import { createAssistantToolContract } from "../../../web/mcp/toolContract";
import { DocumentStore } from "../../../web/workspace/documentStore";

const english = (key: string) => localAiMessage("en", key) ?? key;

export interface AskOptions {
  modelKey: string;
  question: string;
  /** The answer of every write confirmation (default yes). */
  confirm?: boolean;
  allowRead?: boolean;
  allowWrite?: boolean;
  /** Aborts the request this many milliseconds after it starts. */
  abortAfterMs?: number;
  /** Undoes once after the request, as the user would. */
  undo?: boolean;
}

export async function ask(options: AskOptions) {
  // The page loads the interface language's texts before it shows anything; so does this one.
  await loadLocaleCatalog("en");
  await setLocalAiDiagnosticLogging(true);
  const installed = (await listInstalledLocalModels()).find((model) => model.key === options.modelKey);
  if (installed === undefined) throw new Error(`model ${options.modelKey} is not installed`);
  await startLocalAiEngine(5, options.modelKey, "maximum", 999);

  const document: VoreviDocument = {
    ...fixturePortfolio(),
    localAiPermissions: { allowRead: options.allowRead ?? true, allowWrite: options.allowWrite ?? true },
  };
  const store = new DocumentStore({ createEmptyDocument: () => document, locale: () => "en", localDate: (now) => now.toISOString().slice(0, 10) });
  store.replaceDocument(document, { baseline: undefined, hasOpenDocument: true, currentFile: undefined, isDirty: false });
  let revision = 4;
  let shown = store.getView().document;
  store.subscribe(() => {
    if (store.getView().document !== shown) {
      shown = store.getView().document;
      revision += 1;
    }
  });
  const contract = createAssistantToolContract(() => ({
    globalEnabled: true,
    serverAvailable: true,
    document: store.latestDocument(),
    documentSessionId: fixtureSessionId,
    documentRevision: revision,
    updateDocument: (next: VoreviDocument) => store.updateDocument(() => next),
  }));
  const confirmations: Pick<WriteConfirmationRequest, "toolName" | "summary" | "target" | "destructive">[] = [];
  const agent = new LocalAiAgent({
    locale: "en",
    contract,
    modelIdentity: installed.identity as never,
    callbacks: {
      onState: () => undefined,
      confirmWrite: async (request) => {
        confirmations.push({ toolName: request.toolName, summary: request.summary, target: request.target, destructive: request.destructive });
        return options.confirm ?? true;
      },
    },
  });

  const controller = new AbortController();
  if (options.abortAfterMs !== undefined) setTimeout(() => controller.abort(), options.abortAfterMs);
  const revisionBefore = revision;
  const outcome: Record<string, unknown> = {};
  try {
    const answer = await agent.send([{ role: "user", content: options.question }], controller.signal);
    outcome.answer = { content: answer.content, toolSummaries: answer.toolSummaries };
  } catch (error) {
    outcome.error = { message: error instanceof Error ? error.message : String(error), key: assistantErrorMessageKey(error) ?? null, text: assistantErrorText(error, english) };
  }
  outcome.confirmations = confirmations;
  outcome.revisionChange = revision - revisionBefore;
  outcome.owners = store.latestDocument().owners.map((owner) => owner.name);
  if (options.undo) {
    store.undo();
    outcome.ownersAfterUndo = store.latestDocument().owners.map((owner) => owner.name);
  }
  return outcome;
}

/** The text a failure code shows in the panel. */
export function errorText(code: string): string {
  return assistantErrorText(new Error(code), english);
}

/** The correction texts of the generation loop. */
export { corrections } from "../../../web/assistant/requestRun";

/** The catalogue's market-data tools and its write and destructive tools. */
export function catalogueTools() {
  const contract = createAssistantToolContract(() => ({ globalEnabled: true, serverAvailable: true, document: null, documentSessionId: null, documentRevision: 0 }));
  return {
    marketData: contract.catalog.filter((tool) => tool._meta?.["software.corvane.nestkeep/dataScope"] === "ostrel").map((tool) => tool.name),
    writes: contract.catalog.filter((tool) => tool.permission === "write" || tool.permission === "destructive").map((tool) => tool.name),
  };
}
