// The portfolio summary tool answered the way the page answers a forwarded
// `tools/call` (argument check, handler, output check, envelope, the answer's
// JSON text) against the valuation snapshot of the same large household
// document plus its JSON encoding, measured in the same run.

import { computeValuationSnapshot, localIsoDate } from "../../web/document";
import type { VoreviDocument } from "../../web/document";
import { handleMcpBridgeRequest } from "../../web/mcp/bridge";
import { generateHouseholdDocument } from "../domain/generator";

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function measure(run: () => unknown, rounds: number, repeat: number): Promise<number> {
  for (let index = 0; index < repeat * 2; index += 1) await run();
  const times: number[] = [];
  for (let round = 0; round < rounds; round += 1) {
    const start = performance.now();
    for (let index = 0; index < repeat; index += 1) await run();
    times.push((performance.now() - start) / repeat);
  }
  return median(times);
}

export async function runValuationToolBenchmark() {
  const generated = generateHouseholdDocument();
  const document: VoreviDocument = { ...generated, mcpPermissions: { allowRead: true, allowWrite: false } };
  const context = { globalEnabled: true, serverAvailable: true, document, documentSessionId: "bench", documentRevision: 0 };
  const request = { requestKey: "request-1", method: "tools/call", params: { name: "get_portfolio_summary", arguments: {} } };
  const today = localIsoDate();
  let size = 0;
  const snapshotMs = await measure(() => {
    size = JSON.stringify(computeValuationSnapshot(document, today)).length;
  }, 7, 5);
  let answerSize = 0;
  const toolMs = await measure(async () => {
    answerSize = JSON.stringify(await handleMcpBridgeRequest(request, context)).length;
  }, 7, 5);
  return { positions: 2000, snapshotMs, toolMs, ratio: toolMs / snapshotMs, size, answerSize };
}
