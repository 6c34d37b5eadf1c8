// Valuation benchmark: the time of one valuation snapshot of a large
// household document against a bare loop that converts and sums the same
// position amounts, measured in the same run; then the same for the document
// doubled. Figures are printed as ratios.

import { computeValuationSnapshot, convertAmount } from "../../web/document";
import type { VoreviDocument } from "../../web/document";
import { generateHouseholdDocument, positionAmounts } from "./generator";

export interface ValuationBenchmarkResult {
  readonly positions: number;
  readonly baselineMs: number;
  readonly snapshotMs: number;
  readonly doubledSnapshotMs: number;
  /** snapshot / baseline; goal at most 5. */
  readonly snapshotToBaseline: number;
  /** doubled snapshot / snapshot; goal at most 2.3. */
  readonly doubledToSingle: number;
}

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

/** Median time of one call, over `rounds` rounds of `repeat` calls each. */
function measure(run: () => unknown, rounds: number, repeat: number): number {
  for (let index = 0; index < repeat * 3; index += 1) run(); // warm-up
  const times: number[] = [];
  for (let round = 0; round < rounds; round += 1) {
    const start = performance.now();
    for (let index = 0; index < repeat; index += 1) run();
    times.push((performance.now() - start) / repeat);
  }
  return median(times);
}

let sink = 0;

function baselineLoop(document: VoreviDocument): () => number {
  const amounts = positionAmounts(document);
  return () => {
    let total = 0;
    for (const { amount, currency } of amounts) {
      const conversion = convertAmount(amount, currency, document.primaryCurrency, document.exchangeRates);
      if (conversion.status === "available") total += conversion.value;
    }
    sink += total;
    return total;
  };
}

export function runValuationBenchmark(rounds = 25, repeat = 8): ValuationBenchmarkResult {
  const single = generateHouseholdDocument({ scale: 1 });
  const doubled = generateHouseholdDocument({ scale: 2 });
  const date = "2025-06-30";
  const snapshot = (document: VoreviDocument) => () => {
    const result = computeValuationSnapshot(document, date);
    sink += result.totalValue;
    return result;
  };

  const baselineMs = measure(baselineLoop(single), rounds, repeat * 10);
  const snapshotMs = measure(snapshot(single), rounds, repeat);
  const doubledSnapshotMs = measure(snapshot(doubled), rounds, repeat);
  return {
    positions: positionAmounts(single).length,
    baselineMs,
    snapshotMs,
    doubledSnapshotMs,
    snapshotToBaseline: snapshotMs / baselineMs,
    doubledToSingle: doubledSnapshotMs / snapshotMs,
  };
}

export function formatValuationBenchmark(result: ValuationBenchmarkResult): string {
  const ratio = (value: number) => value.toFixed(2);
  return [
    `valuation snapshot of ${result.positions} positions`,
    `  snapshot / convert-and-sum baseline: ${ratio(result.snapshotToBaseline)}x (goal <= 5x)`,
    `  doubled document / single document:  ${ratio(result.doubledToSingle)}x (goal <= 2.3x)`,
    `  (absolute, this machine: baseline ${result.baselineMs.toFixed(3)} ms, snapshot ${result.snapshotMs.toFixed(3)} ms, doubled ${result.doubledSnapshotMs.toFixed(3)} ms${sink === 0 ? "" : ""})`,
  ].join("\n");
}
