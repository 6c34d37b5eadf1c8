// The intelligent import's pipeline driven from the page (no dialog yet):
// a source is read from its bytes exactly as a picked file would be (images
// through the page's decoder, PDFs through the on-demand pdf.js worker), and
// `runImport` runs against the real local-AI commands of the bridge.
import type { ExchangeRate } from "../../../web/document/types";
import { ImportDiagnostics, importDisplayedCode, importErrorMessageKey } from "../../../web/imports/importDiagnostics";
import { importMessage } from "../../../web/imports/importMessages";
import { runImport } from "../../../web/imports/importRun";
import { readImportSource, type ImportSource } from "../../../web/imports/importSource";
import { ImportValidationError } from "../../../web/imports/importValidation";
import { portfolio, supportSchedule } from "../../../web/imports/testFixtures";

function bytesOf(base64: string): Uint8Array {
  const binary = atob(base64);
  const bytes = new Uint8Array(binary.length);
  for (let index = 0; index < binary.length; index += 1) bytes[index] = binary.charCodeAt(index);
  return bytes;
}

function failure(error: unknown) {
  const key = importErrorMessageKey(error);
  return {
    code: importDisplayedCode(error),
    message: (error as Error).message,
    diagnostic: error instanceof ImportValidationError ? error.diagnostic : null,
    messageKey: key,
    text: importMessage("en", key),
  };
}

function summary(source: ImportSource) {
  if (source.kind === "image") {
    const { dataBase64, ...image } = source.image;
    return { ...source, image: { ...image, base64Length: dataBase64.length } };
  }
  return source;
}

export async function readSource(base64: string, name: string, type = "", cancelAfterMs?: number) {
  const started = performance.now();
  const controller = new AbortController();
  // When the cancel really came (a busy page runs its timer late).
  let cancelledAt: number | undefined;
  if (cancelAfterMs !== undefined) {
    setTimeout(() => {
      cancelledAt = performance.now();
      controller.abort();
    }, cancelAfterMs);
  }
  const times = () => {
    const now = performance.now();
    return { ms: now - started, ...(cancelledAt === undefined ? {} : { sinceCancel: now - cancelledAt }) };
  };
  try {
    const source = await readImportSource(new File([bytesOf(base64) as BlobPart], name, { type }), controller.signal);
    return { source: summary(source), ...times() };
  } catch (error) {
    return { error: failure(error), ...times() };
  }
}

export interface RunOptions {
  base64: string;
  name: string;
  modelKey: string;
  hints?: string;
  rates?: Record<string, ExchangeRate>;
  cancelAfterMs?: number;
  text?: string;
}

export async function run(options: RunOptions) {
  const diagnostics = new ImportDiagnostics(true);
  const document = portfolio(options.rates ? { exchangeRates: options.rates } : {});
  const before = JSON.stringify(document);
  const controller = new AbortController();
  const started = performance.now();
  let cancelledAt: number | undefined;
  if (options.cancelAfterMs !== undefined) {
    setTimeout(() => {
      cancelledAt = performance.now();
      controller.abort();
    }, options.cancelAfterMs);
  }
  const file =
    options.text !== undefined ? new File([options.text], options.name) : new File([bytesOf(options.base64) as BlobPart], options.name);
  const outcome: Record<string, unknown> = {};
  try {
    const source = await readImportSource(file);
    const { result, context } = await runImport({
      document,
      target: supportSchedule.target,
      optionalUserHints: options.hints ?? "",
      source,
      locale: "fr",
      signal: controller.signal,
      localAiSettings: { idleUnloadMinutes: 5, diagnosticLoggingEnabled: true, modelSettings: {}, selectedModelKey: options.modelKey },
      diagnostics,
    });
    outcome.result = result;
    outcome.positions = context.positions.map((position) => position.reference);
  } catch (error) {
    outcome.error = failure(error);
  }
  outcome.endedAfterCancelMs = cancelledAt === undefined ? null : performance.now() - cancelledAt;
  outcome.ms = performance.now() - started;
  outcome.documentUnchanged = JSON.stringify(document) === before;
  outcome.events = diagnostics.snapshot().events.map(({ detail: _detail, ...event }) => event);
  return outcome;
}
