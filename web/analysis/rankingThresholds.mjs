// Reads the published wealth thresholds (rankingThresholds.csv, described in
// rankingThresholds.md) and fills the threshold catalogue from them. Used by
// scripts/build-ranking-catalogue.mjs and by the test that checks that the
// catalogue and the data file agree. Figures are carried as published: none
// is computed, interpolated or carried over from another subject.
import { createHash } from "node:crypto";

export const thresholdsRetrievedAt = "2026-12-17";

/** Parses comma-separated text with double-quoted fields into records keyed by the header. */
export function parseCsv(text) {
  const rows = [];
  let row = [];
  let field = "";
  let quoted = false;
  for (let index = 0; index < text.length; index += 1) {
    const char = text[index];
    if (quoted) {
      if (char === '"' && text[index + 1] === '"') { field += '"'; index += 1; }
      else if (char === '"') quoted = false;
      else field += char;
    } else if (char === '"') quoted = true;
    else if (char === ",") { row.push(field); field = ""; }
    else if (char === "\n" || char === "\r") {
      if (char === "\r" && text[index + 1] === "\n") index += 1;
      row.push(field); field = "";
      if (row.length > 1 || row[0] !== "") rows.push(row);
      row = [];
    } else field += char;
  }
  if (field !== "" || row.length > 0) { row.push(field); rows.push(row); }
  const [header, ...body] = rows;
  return body.map((cells) => {
    if (cells.length !== header.length) throw new Error(`Thresholds: a row has ${cells.length} fields, ${header.length} expected`);
    return Object.fromEntries(header.map((name, index) => [name, cells[index]]));
  });
}

function numberOrNull(text) {
  if (text.trim() === "") return null;
  const value = Number(text);
  if (!Number.isFinite(value)) throw new Error(`Thresholds: ${text} is not a number`);
  return value;
}

// Worst first: a subject's figure status is the worst of its fourteen.
const statusRank = ["not-found", "nearby-release", "verified", "given"];

/** The 2025 euro rate that the data notes give for the euro subjects on the 2025 benchmark. */
export const euroPerUsd2025 = 0.848438024520874;

/**
 * Local-currency units per dollar of the 2025 benchmark, where the data file
 * states it (the euro rate of its notes, the Canadian rate with its source row); subjects whose dollars are at the 2024 rate have none.
 */
function conversionOf(rows) {
  const first = rows[0];
  const on2025 = rows.every((row) => row.note.startsWith("USD basis: 2025 benchmark"));
  if (!on2025 || rows.every((row) => row.local_amount === "")) return { rate: null, sourceRow: null };
  if (first.local_currency === "USD") return { rate: 1, sourceRow: null };
  if (first.local_currency === "EUR") return { rate: euroPerUsd2025, sourceRow: null };
  const stated = /\/ ([0-9.]+)/.exec(first.note);
  const sourceRow = /; rate ([^;]+)$/.exec(first.source)?.[1] ?? null;
  return { rate: stated ? Number(stated[1]) : null, sourceRow };
}

function sourceFile(source) {
  const match = /^([^@\s]+@[0-9a-f]{40}:[^\s]+)/.exec(source);
  return match ? match[1] : null;
}

export function sha256(bytes) {
  return createHash("sha256").update(bytes).digest("hex");
}

/** Returns a copy of the catalogue with every subject filled from the data file rows. */
export function fillCatalogue(catalogue, rows, digests) {
  const bySubject = new Map();
  for (const row of rows) {
    if (!bySubject.has(row.subject)) bySubject.set(row.subject, []);
    bySubject.get(row.subject).push(row);
  }
  const fill = (subject) => {
    const subjectRows = bySubject.get(subject.id);
    if (!subjectRows) throw new Error(`Thresholds: no rows for ${subject.id}`);
    const byKey = new Map(subjectRows.map((row) => [row.percentile, row]));
    const keys = Object.keys(subject.percentiles);
    if (keys.length !== 14 || subjectRows.length !== 14 || keys.some((key) => !byKey.has(key))) {
      throw new Error(`Thresholds: ${subject.id} needs exactly the fourteen percentiles`);
    }
    const worst = subjectRows.map((row) => row.status).sort((a, b) => statusRank.indexOf(a) - statusRank.indexOf(b))[0];
    if (statusRank.indexOf(worst) < 0) throw new Error(`Thresholds: unknown status ${worst}`);
    const conversion = conversionOf(subjectRows);
    const files = [...new Set(subjectRows.flatMap((row) => row.source.split("; rate ").map(sourceFile)).filter(Boolean))];
    return {
      ...subject,
      quality: {
        ...subject.quality,
        figureStatus: worst,
        figuresAreLowerQuality: worst !== "given" && worst !== "verified",
      },
      percentiles: Object.fromEntries(keys.map((key) => [key, numberOrNull(byKey.get(key).usd)])),
      original: {
        currency: subjectRows[0].local_currency,
        points: subject.original.points.map((point) => {
          const row = byKey.get(point.percentile);
          return {
            ...point,
            originalAmount: numberOrNull(row.local_amount),
            figureStatus: row.status,
            source: row.source === "" ? null : row.source,
            note: row.note,
          };
        }),
      },
      usdConversion: {
        ...subject.usdConversion,
        variable: conversion.rate === null ? subject.usdConversion.variable : "xlcusxi999",
        localCurrencyUnitsPerUsd: conversion.rate,
        sourceRow: conversion.sourceRow,
        purpose: conversion.rate === null
          ? "No 2025 benchmark rate is stated for this subject: its dollar thresholds are carried as published (see each point's note)."
          : "Turns the published local-currency thresholds into US dollars at the 2025 benchmark.",
      },
      provenance: {
        ...subject.provenance,
        variable: "thweal992j",
        supportingSourceUrls: files,
        snapshot: { file: "rankingThresholds.csv", sha256: digests.csv, retrievedAt: thresholdsRetrievedAt, notes: "rankingThresholds.md" },
      },
    };
  };
  return {
    ...catalogue,
    auditAttachment: { sha256: digests.notes, sourceBundleSha256: digests.csv },
    countries: catalogue.countries.map(fill),
    world: fill(catalogue.world),
  };
}
