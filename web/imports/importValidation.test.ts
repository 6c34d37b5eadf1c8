import { describe, expect, it } from "vitest";
import { buildImportContext } from "./importContract";
import { ImportValidationError, parseImportAnswer, validateImportAnswer, verifyDerivation } from "./importValidation";
import { portfolio, supportSchedule } from "./testFixtures";

const support = buildImportContext(portfolio(), supportSchedule.target);
const asset = buildImportContext(portfolio(), { kind: "asset", family: "securities", id: "etf" });

function prop(field: string, value: unknown, patch: Record<string, unknown> = {}) {
  return { field, evidence: "row 2", derivation: null, observedUnit: null, status: "recognized", value, confidence: 0.9, ...patch };
}

function row(name: string, properties: unknown[], patch: Record<string, unknown> = {}) {
  return {
    name,
    kind: "asset",
    family: "securities",
    evidence: `line ${name}`,
    confidence: 0.9,
    warnings: [],
    suggestedReference: null,
    properties,
    ...patch,
  };
}

const answer = (detections: unknown[], extra: Record<string, unknown> = {}) =>
  JSON.stringify({ schemaVersion: 3, warnings: [], detections, ...extra });

function diagnosticOf(run: () => unknown): string {
  try {
    run();
  } catch (error) {
    expect(error).toBeInstanceOf(ImportValidationError);
    return (error as ImportValidationError).diagnostic;
  }
  return "accepted";
}

describe("parseImportAnswer", () => {
  it.each([
    ["x".repeat(100_001), "IMPORT/JSON/too-large"],
    ['note\n```json\n{"schemaVersion":3,"warnings":[],"detections":[]}\n```', "IMPORT/JSON/syntax"],
    ['{"schemaVersion":3,"schemaVersion":3,"warnings":[],"detections":[]}', "IMPORT/JSON/duplicate-key"],
    ['{"schemaVersion":2,"warnings":[],"detections":[]}', "IMPORT/SCHEMA/const @ schemaVersion"],
    ['{"schemaVersion":3,"warnings":[{"scope":"page"}],"detections":[]}', "IMPORT/SCHEMA/required @ warnings[0].message"],
  ])("refuses %#", (content, diagnostic) => {
    expect(diagnosticOf(() => parseImportAnswer(content))).toBe(diagnostic);
  });

  it("reads an answer in one json fence", () => {
    expect(parseImportAnswer('```JSON\n{"schemaVersion":3,"warnings":[],"detections":[]}\n```\n').detections).toEqual([]);
  });

  it("drops a detection with ten properties and keeps the others; a broken derivation becomes null with a mark", () => {
    const ten = Array.from({ length: 10 }, () => prop("quantity", 1));
    const result = parseImportAnswer(
      answer([row("A", ten), row("B", [prop("quantity", 3, { derivation: { expression: "", operands: [] } })])]),
    );
    expect(result.detections.map((detection) => detection.name)).toEqual(["B"]);
    expect(result.detections[0].properties[0]).toMatchObject({ derivation: null, calculationIssue: "invalid-expression" });
    expect(result.validationIssues).toContainEqual({ stage: "SCHEMA", reason: "properties", path: "detections[0].properties" });
  });

  // A 51-row statement and an answer with a warning per absent position used
  // to be refused whole; the first ones are kept and the answer is partial.
  it("keeps the first 50 detections and 20 warnings of a longer answer, saying how many were left out", () => {
    const rows = Array.from({ length: 51 }, (_, index) => row(`Fund ${index + 1}`, [prop("quantity", index + 1)]));
    const warnings = Array.from({ length: 23 }, (_, index) => ({ scope: "expected-position-absent", message: `absent ${index}` }));
    const result = parseImportAnswer(JSON.stringify({ schemaVersion: 3, warnings, detections: rows }));
    expect(result.detections).toHaveLength(50);
    expect(result.detections[49].name).toBe("Fund 50");
    expect(result.warnings).toHaveLength(20);
    expect(result.validationIssues).toEqual([
      { stage: "SCHEMA", reason: "left-out", path: "detections[50]", leftOut: 1 },
      { stage: "SCHEMA", reason: "left-out", path: "warnings[20]", leftOut: 3 },
    ]);
  });
});

describe("validateImportSemantics", () => {
  it("marks out-of-range values unreadable and checks each calculation", () => {
    const result = validateImportAnswer(
      answer([
        row("Loan", [prop("manualRemainingPrincipal", 1000), prop("valuationDate", "2024-02-30")], { kind: "liability", family: "personal_loans" }),
        row("ETF", [prop("currentValue", -5), prop("quantity", 10)]),
      ]),
      support,
    );
    expect(result.detections[0].properties[1]).toMatchObject({ status: "unreadable", value: null, confidence: 0 });
    expect(result.detections[1].properties[0]).toMatchObject({ status: "unreadable", value: null });
    const reasons = result.validationIssues?.map((issue) => issue.reason);
    expect(reasons).toContain("invalid-date");
    expect(reasons).toContain("invalid-number");
  });

  it("gives an asset target with two detections the issue detection-count, an empty answer empty-unexplained, and drops a support observation of an asset", () => {
    const two = validateImportAnswer(answer([row("A", []), row("B", [])], { supportObservation: { properties: [], warnings: [] } }), asset);
    expect(two.validationIssues?.map((issue) => issue.reason)).toEqual(expect.arrayContaining(["detection-count", "unexpected-support-observation"]));
    expect(two.supportObservation).toBeNull();
    expect(validateImportAnswer(answer([]), support).validationIssues).toEqual([{ stage: "SEMANTIC", reason: "empty-unexplained", path: "detections" }]);
  });

  it("nulls a suggested reference that is no position's", () => {
    const result = validateImportAnswer(answer([row("X", [], { suggestedReference: "asset:securities:nope" })]), support);
    expect(result.detections[0].suggestedReference).toBeNull();
  });
});

describe("verifyDerivation", () => {
  const operands = [
    { name: "total value", evidence: "Valorisation 12 000", observedUnit: "EUR", value: 12000 },
    { name: "shares", evidence: "Quantité 100", observedUnit: null, value: 100 },
  ];
  it.each([
    ["total_value / shares", 120, "EUR", undefined],
    ["total_value / shares", 120.01, "EUR", "result-mismatch"],
    ["total_value / shares", 120, "USD", "unit-mismatch"],
    ["(total_value / shares", 120, "EUR", "invalid-expression"],
    ["total_value + shares", 12100, "EUR", "unit-mismatch"],
    ["total_value / 0", 1, "EUR", "invalid-expression"],
    ["price * 2", 1, "EUR", "unknown-operand"],
    ["10000 + 2000", 12000, "€", undefined],
  ])("%s = %s %s", (expression, value, unit, issue) => {
    const withShares = expression === "total_value + shares" ? operands.map((o) => (o.name === "shares" ? { ...o, observedUnit: "share" } : o)) : operands;
    expect(verifyDerivation({ expression, operands: withShares }, value, unit, 0.005)).toBe(issue);
  });
});
