#!/usr/bin/env node
// Fills web/analysis/rankingCatalogue.json from the published thresholds in
// web/analysis/rankingThresholds.csv. Run after the data file changes; the
// analysis tests fail while the two disagree.
import { readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { fillCatalogue, parseCsv, sha256 } from "../web/analysis/rankingThresholds.mjs";

const folder = join(dirname(fileURLToPath(import.meta.url)), "..", "web", "analysis");
const csv = readFileSync(join(folder, "rankingThresholds.csv"));
const notes = readFileSync(join(folder, "rankingThresholds.md"));
const cataloguePath = join(folder, "rankingCatalogue.json");
const catalogue = JSON.parse(readFileSync(cataloguePath, "utf8"));
const filled = fillCatalogue(catalogue, parseCsv(csv.toString("utf8")), { csv: sha256(csv), notes: sha256(notes) });
writeFileSync(cataloguePath, `${JSON.stringify(filled, null, 2)}\n`);
console.log(`rankingCatalogue.json filled from ${filled.countries.length + 1} subjects`);
