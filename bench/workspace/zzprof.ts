import { situationDocument, now, fresh } from "./situationFigures";
import { computeSituationFigures } from "../../web/analysis/situationFigures";
import { computeValuationSnapshot } from "../../web/document";
import { situationLabels } from "../../web/workspace/situation/situationFormat";
export function run() {
  const base = situationDocument();
  const labels = situationLabels("en");
  const t = (label: string, f: (d: any) => unknown) => { const xs: number[] = []; for (let i = 0; i < 15; i++) { const d = fresh(base); const s = performance.now(); f(d); xs.push(performance.now() - s); } xs.sort((a, b) => a - b); console.log(label, xs[7].toFixed(2)); };
  t("figures", (d) => computeSituationFigures(d, { labels, now }));
  t("snapshot", (d) => computeValuationSnapshot(d, "2026-06-15"));
  t("pass", (d) => { let x = 0; for (const p of d.history) x += p.totalValue; return x; });
}
