// The checks of the model's final answer. A contract layer refuses an answer
// only when it cannot be read as a version-3 answer at all and salvages the
// rest item by item; a semantic layer never refuses, but repairs or drops what
// contradicts the import context, verifies each documented calculation by
// recomputing it with unit algebra (a small parser, never `eval`), and records
// every finding as a validation issue.

import { isCalendarDate, validateJsonSchema, type SchemaViolation } from "../assistant/jsonSchema";
import { DuplicateMemberError, parseUniqueKeyJson } from "../assistant/strictJson";
import { isFamily, isLiabilityFamily, updateFieldsByFamily } from "../document";
import type { Family } from "../document/types";
import { isRecord } from "../shared/objects";
import {
  importDetectionSchema,
  importMonetaryFields,
  importPropertySchema,
  importRootSchema,
  importSupportObservationSchema,
  importSupportPropertySchema,
  maximumImportDetections,
  maximumImportWarnings,
  type ImportContext,
} from "./importContract";
import { currencyFromUnit as reviewCurrencyFromUnit } from "./review";

export type ImportStage = "JSON" | "SCHEMA" | "COMPLETION";

export class ImportValidationError extends Error {
  readonly diagnostic: string;
  readonly stage: ImportStage;
  readonly reason: string;
  readonly path?: string;

  constructor(stage: ImportStage, reason: string, path?: string) {
    super("IMPORT_RESPONSE_INVALID");
    this.name = "ImportValidationError";
    this.stage = stage;
    this.reason = reason;
    if (path !== undefined) this.path = path;
    this.diagnostic = `IMPORT/${stage}/${reason}${path === undefined ? "" : ` @ ${path}`}`;
  }
}

export interface ImportValidationIssue {
  stage: "SCHEMA" | "SEMANTIC";
  reason: string;
  path: string;
  /** For "left-out": how many items the answer held beyond the limit. */
  leftOut?: number;
}

export type CalculationIssue =
  | "invalid-expression"
  | "duplicate-operand"
  | "missing-evidence"
  | "unknown-operand"
  | "unit-mismatch"
  | "result-mismatch";

export interface ImportProperty {
  field: string;
  evidence: string;
  derivation: { expression: string; operands: { name: string; evidence: string; observedUnit: string | null; value: number }[] } | null;
  observedUnit: string | null;
  status: "recognized" | "absent" | "unreadable";
  value: string | number | null;
  confidence: number;
  calculationIssue?: CalculationIssue;
}

export interface ImportDetection {
  name: string;
  observedIdentity?: { symbol?: string | null; ticker?: string | null; code?: string | null; isin?: string | null };
  kind: "asset" | "liability" | "unknown";
  family: Family | "unknown";
  evidence: string;
  confidence: number;
  warnings: string[];
  suggestedReference: string | null;
  properties: ImportProperty[];
  validationIssues?: ImportValidationIssue[];
}

export interface ImportSupportObservation {
  properties: ImportProperty[];
  warnings: string[];
  validationIssues?: ImportValidationIssue[];
}

export interface ImportResult {
  schemaVersion: 3;
  warnings: { scope: "source" | "expected-position-absent"; message: string }[];
  detections: ImportDetection[];
  supportObservation?: ImportSupportObservation | null;
  validationIssues?: ImportValidationIssue[];
}

export const maximumImportAnswerCharacters = 100_000;
export const maximumImportIssues = 100;

/** An ISO currency code for a unit: three upper-case letters, or a known sign; else null. */
export function currencyFromUnit(unit: string | null | undefined): string | null {
  return reviewCurrencyFromUnit(unit) ?? null;
}

// ---------------------------------------------------------------------------
// Paths

const pathKeys = new Set([
  "schemaVersion",
  "detections",
  "supportObservation",
  "warnings",
  "scope",
  "message",
  "name",
  "observedIdentity",
  "symbol",
  "ticker",
  "code",
  "isin",
  "kind",
  "family",
  "evidence",
  "confidence",
  "properties",
  "suggestedReference",
  "field",
  "status",
  "value",
  "observedUnit",
  "derivation",
  "expression",
  "operands",
]);

/** The validator's path reduced to known keys and small indexes: "detections[0].name", or "$". */
export function cleanImportPath(path: string): string {
  const rest = path.replace(/^\$/, "").replace(/^\./, "");
  const segments = rest.match(/[^.[\]]+|\[\d+\]/g) ?? [];
  const kept: string[] = [];
  for (const segment of segments) {
    if (kept.length >= 8) break;
    if (segment.startsWith("[")) {
      if (Number(segment.slice(1, -1)) > 50) break;
      kept.push(segment);
    } else if (pathKeys.has(segment)) {
      kept.push(segment);
    } else break;
  }
  if (kept.length === 0) return "$";
  return kept.reduce((text, segment) => (segment.startsWith("[") ? text + segment : text === "" ? segment : `${text}.${segment}`), "");
}

function joinPath(base: string, path: string): string {
  if (path === "$") return base;
  return path.startsWith("[") ? base + path : `${base}.${path}`;
}

class IssueList {
  readonly all: ImportValidationIssue[] = [];
  add(issue: ImportValidationIssue, item?: ImportValidationIssue[]): void {
    if (this.all.length >= maximumImportIssues) return;
    this.all.push(issue);
    item?.push(issue);
  }
}

// ---------------------------------------------------------------------------
// Contract layer

function unfence(content: string): string {
  const match = /^[ \t\r\n]*```(?:json)?[ \t]*\r?\n([\s\S]*)\r?\n```[ \t\r\n]*$/i.exec(content);
  return match ? match[1] : content;
}

function violationPath(violation: SchemaViolation): string {
  return cleanImportPath(violation.field);
}

function checkProperty(
  property: unknown,
  schema: unknown,
  path: string,
  issues: IssueList,
  itemIssues: ImportValidationIssue[],
): ImportProperty | undefined {
  const violation = validateJsonSchema(property, schema);
  if (violation === undefined) return property as ImportProperty;
  if (isRecord(property) && property.derivation !== null) {
    const repaired = { ...property, derivation: null };
    if (validateJsonSchema(repaired, schema) === undefined) {
      return { ...(repaired as unknown as ImportProperty), calculationIssue: "invalid-expression" };
    }
  }
  issues.add({ stage: "SCHEMA", reason: violation.reason, path: joinPath(path, violationPath(violation)) }, itemIssues);
  return undefined;
}

/** A schema-valid answer with the issues of what was salvaged; throws `ImportValidationError`. */
export function parseImportAnswer(content: string): ImportResult {
  if (content.length > maximumImportAnswerCharacters) throw new ImportValidationError("JSON", "too-large");
  let value: unknown;
  try {
    value = parseUniqueKeyJson(unfence(content));
  } catch (error) {
    throw new ImportValidationError("JSON", error instanceof DuplicateMemberError ? "duplicate-key" : "syntax");
  }
  const issues = new IssueList();
  // More rows or warnings than an answer may hold: the first ones are kept and
  // an issue says how many were left out, so the answer stays a partial one.
  if (isRecord(value)) {
    let root: Record<string, unknown> = value;
    const limits: [string, number][] = [
      ["detections", maximumImportDetections],
      ["warnings", maximumImportWarnings],
    ];
    for (const [key, limit] of limits) {
      const list = root[key];
      if (Array.isArray(list) && list.length > limit) {
        issues.add({ stage: "SCHEMA", reason: "left-out", path: `${key}[${limit}]`, leftOut: list.length - limit });
        root = { ...root, [key]: list.slice(0, limit) };
      }
    }
    value = root;
  }
  const rootViolation = validateJsonSchema(value, importRootSchema());
  if (rootViolation !== undefined) throw new ImportValidationError("SCHEMA", rootViolation.reason, violationPath(rootViolation));
  const root = value as Record<string, unknown>;

  const detections: ImportDetection[] = [];
  (root.detections as unknown[]).forEach((entry, index) => {
    const path = `detections[${index}]`;
    const itemIssues: ImportValidationIssue[] = [];
    if (!isRecord(entry)) {
      issues.add({ stage: "SCHEMA", reason: "type", path });
      return;
    }
    let detection: Record<string, unknown> = { ...entry };
    if (isRecord(detection.observedIdentity)) {
      const identity = detection.observedIdentity;
      const allowed = ["symbol", "ticker", "code", "isin"];
      if (Object.keys(identity).some((key) => !allowed.includes(key))) {
        detection.observedIdentity = Object.fromEntries(Object.entries(identity).filter(([key]) => allowed.includes(key)));
        issues.add({ stage: "SCHEMA", reason: "unknown-property", path: `${path}.observedIdentity` }, itemIssues);
      }
    }
    const properties = detection.properties;
    if (!Array.isArray(properties) || properties.length > 9) {
      issues.add({ stage: "SCHEMA", reason: "properties", path: `${path}.properties` });
      return;
    }
    detection = { ...detection, properties: [] };
    const shape = validateJsonSchema(detection, importDetectionSchema);
    if (shape !== undefined) {
      issues.add({ stage: "SCHEMA", reason: shape.reason, path: joinPath(path, violationPath(shape)) });
      return;
    }
    const kept: ImportProperty[] = [];
    properties.forEach((property, propertyIndex) => {
      const checked = checkProperty(property, importPropertySchema, `${path}.properties[${propertyIndex}]`, issues, itemIssues);
      if (checked !== undefined) kept.push(checked);
    });
    const result = { ...detection, properties: kept } as unknown as ImportDetection;
    if (itemIssues.length > 0) result.validationIssues = itemIssues;
    detections.push(result);
  });

  const result: ImportResult = {
    schemaVersion: 3,
    warnings: root.warnings as ImportResult["warnings"],
    detections,
  };
  if (Object.hasOwn(root, "supportObservation")) {
    const observation = root.supportObservation;
    if (observation === null) {
      result.supportObservation = null;
    } else if (!isRecord(observation)) {
      issues.add({ stage: "SCHEMA", reason: "type", path: "supportObservation" });
    } else if (!Array.isArray(observation.properties) || observation.properties.length > 3) {
      issues.add({ stage: "SCHEMA", reason: "properties", path: "supportObservation.properties" });
    } else {
      const shape = validateJsonSchema({ ...observation, properties: [] }, importSupportObservationSchema);
      if (shape !== undefined) {
        issues.add({ stage: "SCHEMA", reason: shape.reason, path: joinPath("supportObservation", violationPath(shape)) });
      } else {
        const itemIssues: ImportValidationIssue[] = [];
        const kept: ImportProperty[] = [];
        observation.properties.forEach((property, index) => {
          const checked = checkProperty(property, importSupportPropertySchema, `supportObservation.properties[${index}]`, issues, itemIssues);
          if (checked !== undefined) kept.push(checked);
        });
        const support: ImportSupportObservation = { properties: kept, warnings: observation.warnings as string[] };
        if (itemIssues.length > 0) support.validationIssues = itemIssues;
        result.supportObservation = support;
      }
    }
  }
  if (issues.all.length > 0) result.validationIssues = issues.all;
  return result;
}

// ---------------------------------------------------------------------------
// Unit algebra and the expression evaluator

type Dimensions = Map<string, number> | undefined; // undefined: undetermined (a bare number)

export function parseUnitDimensions(unit: string | null): Map<string, number> {
  const dimensions = new Map<string, number>();
  if (unit === null) return dimensions;
  const factors = unit.split(/([*/])/);
  const names: [string, number][] = [];
  let sign = 1;
  for (const part of factors) {
    if (part === "*") sign = 1;
    else if (part === "/") sign = -1;
    else {
      const trimmed = part.trim();
      if (trimmed === "" || /[()]/.test(trimmed)) {
        const whole = unit.trim();
        return whole === "" ? dimensions : new Map([[whole, 1]]);
      }
      names.push([currencyFromUnit(trimmed) ?? trimmed, sign]);
    }
  }
  for (const [name, exponent] of names) {
    if (name === "1") continue;
    const next = (dimensions.get(name) ?? 0) + exponent;
    if (next === 0) dimensions.delete(name);
    else dimensions.set(name, next);
  }
  return dimensions;
}

function sameDimensions(a: Map<string, number>, b: Map<string, number>): boolean {
  if (a.size !== b.size) return false;
  for (const [name, exponent] of a) if (b.get(name) !== exponent) return false;
  return true;
}

function combine(a: Map<string, number>, b: Map<string, number>, sign: number): Map<string, number> {
  const out = new Map(a);
  for (const [name, exponent] of b) {
    const next = (out.get(name) ?? 0) + sign * exponent;
    if (next === 0) out.delete(name);
    else out.set(name, next);
  }
  return out;
}

class ExpressionProblem {
  constructor(readonly issue: CalculationIssue) {}
}

interface Operand {
  value: number;
  dimensions: Map<string, number>;
}

interface Value {
  value: number;
  dimensions: Dimensions;
}

function normaliseName(name: string): string {
  return name.replace(/[_\s]+/g, " ").trim();
}

/** Evaluates +, -, *, /, parentheses, numbers and operand names; a problem is thrown as `ExpressionProblem`. */
function evaluateExpression(expression: string, operands: Map<string, Operand>): Value {
  if (expression.trim() === "" || expression.length > 2000) throw new ExpressionProblem("invalid-expression");
  const normalised = new Map<string, Operand | null>();
  for (const [name, operand] of operands) {
    const key = normaliseName(name);
    normalised.set(key, normalised.has(key) ? null : operand);
  }
  let position = 0;
  let depth = 0;
  const skip = () => {
    while (position < expression.length && /\s/.test(expression[position])) position += 1;
  };
  const finite = (result: Value): Value => {
    if (!Number.isFinite(result.value)) throw new ExpressionProblem("invalid-expression");
    return result;
  };
  const factor = (): Value => {
    skip();
    depth += 1;
    if (depth > 64) throw new ExpressionProblem("invalid-expression");
    try {
      const char = expression[position];
      if (char === "+" || char === "-" || char === "\u2212") {
        position += 1;
        const inner = factor();
        return { value: char === "+" ? inner.value : -inner.value, dimensions: inner.dimensions };
      }
      if (char === "(") {
        position += 1;
        const inner = sum();
        skip();
        if (expression[position] !== ")") throw new ExpressionProblem("invalid-expression");
        position += 1;
        return inner;
      }
      const number = /^(?:\d+(?:\.\d*)?|\.\d+)(?:[eE][+-]?\d+)?/.exec(expression.slice(position));
      if (number) {
        position += number[0].length;
        return finite({ value: Number(number[0]), dimensions: undefined });
      }
      const name = /^[\p{L}_][\p{L}\p{N}_]*(?:[ \t]+[\p{L}_][\p{L}\p{N}_]*)*/u.exec(expression.slice(position));
      if (name) {
        position += name[0].length;
        const text = name[0];
        const operand = operands.get(text) ?? normalised.get(normaliseName(text)) ?? undefined;
        if (operand === undefined || operand === null) throw new ExpressionProblem("unknown-operand");
        return { value: operand.value, dimensions: operand.dimensions };
      }
      throw new ExpressionProblem("invalid-expression");
    } finally {
      depth -= 1;
    }
  };
  const product = (): Value => {
    let left = factor();
    for (;;) {
      skip();
      const char = expression[position];
      if (char !== "*" && char !== "/") return left;
      position += 1;
      const right = factor();
      if (char === "/" && right.value === 0) throw new ExpressionProblem("invalid-expression");
      const dimensions =
        left.dimensions === undefined || right.dimensions === undefined ? undefined : combine(left.dimensions, right.dimensions, char === "*" ? 1 : -1);
      left = finite({ value: char === "*" ? left.value * right.value : left.value / right.value, dimensions });
    }
  };
  const sum = (): Value => {
    let left = product();
    for (;;) {
      skip();
      const char = expression[position];
      if (char !== "+" && char !== "-" && char !== "\u2212") return left;
      position += 1;
      const right = product();
      let dimensions: Dimensions;
      if (left.dimensions !== undefined && right.dimensions !== undefined) {
        if (!sameDimensions(left.dimensions, right.dimensions)) throw new ExpressionProblem("unit-mismatch");
        dimensions = left.dimensions;
      }
      left = finite({ value: char === "+" ? left.value + right.value : left.value - right.value, dimensions });
    }
  };
  const result = sum();
  skip();
  if (position !== expression.length) throw new ExpressionProblem("invalid-expression");
  return result;
}

/** Verifies a documented calculation against the property's value and unit; the problem, or undefined. */
export function verifyDerivation(
  derivation: NonNullable<ImportProperty["derivation"]>,
  value: number,
  observedUnit: string | null,
  tolerance: number,
): CalculationIssue | undefined {
  const operands = new Map<string, Operand>();
  for (const operand of derivation.operands) {
    if (operands.has(operand.name)) return "duplicate-operand";
    if (!Number.isFinite(operand.value)) return "invalid-expression";
    if (operand.evidence.trim() === "") return "missing-evidence";
    operands.set(operand.name, { value: operand.value, dimensions: parseUnitDimensions(operand.observedUnit) });
  }
  let computed: Value;
  try {
    computed = evaluateExpression(derivation.expression, operands);
  } catch (error) {
    if (error instanceof ExpressionProblem) return error.issue;
    return "invalid-expression";
  }
  if (computed.dimensions !== undefined && !sameDimensions(computed.dimensions, parseUnitDimensions(observedUnit))) return "unit-mismatch";
  if (Math.abs(computed.value - value) > tolerance) return "result-mismatch";
  return undefined;
}

// ---------------------------------------------------------------------------
// Semantic layer

function examineProperty(
  property: ImportProperty,
  path: string,
  kind: "date" | "monetary" | "number",
  issues: IssueList,
  itemIssues: ImportValidationIssue[],
): ImportProperty {
  const next: ImportProperty = { ...property };
  const add = (reason: string) => issues.add({ stage: "SEMANTIC", reason, path }, itemIssues);
  if (next.status !== "recognized") {
    if (next.value !== null) {
      add("unrecognized-value");
      next.value = null;
    }
    if (next.derivation !== null) {
      add("unrecognized-calculation");
      next.derivation = null;
    }
    return next;
  }
  const unreadable = (reason: string) => {
    add(reason);
    return { ...next, status: "unreadable" as const, value: null, confidence: 0 };
  };
  if (next.evidence.trim() === "" || next.value === null) return unreadable("recognized-evidence-value");
  if (kind === "date") {
    if (typeof next.value !== "string" || !isCalendarDate(next.value)) return unreadable("invalid-date");
  } else if (typeof next.value !== "number" || !Number.isFinite(next.value) || next.value < 0) {
    return unreadable("invalid-number");
  }
  if (next.derivation !== null && next.calculationIssue === undefined) {
    if (kind === "date") next.calculationIssue = "invalid-expression";
    else {
      const problem = verifyDerivation(next.derivation, next.value as number, next.observedUnit, kind === "monetary" ? 0.005 : 0.000000001);
      if (problem !== undefined) next.calculationIssue = problem;
    }
  }
  return next;
}

function kindOfField(field: string): "date" | "monetary" | "number" {
  if (field === "valuationDate" || field === "openingDate") return "date";
  return importMonetaryFields.includes(field) ? "monetary" : "number";
}

/** Repairs or drops what contradicts the context and records every finding; never throws. */
export function validateImportSemantics(answer: ImportResult, context: ImportContext): ImportResult {
  const issues = new IssueList();
  for (const issue of answer.validationIssues ?? []) issues.add(issue);
  const isSupport = context.target.kind === "support";
  if (!isSupport && answer.detections.length !== 1) issues.add({ stage: "SEMANTIC", reason: "detection-count", path: "detections" });
  const references = new Set(context.positions.map((position) => position.reference));

  const detections: ImportDetection[] = [];
  answer.detections.forEach((original, index) => {
    const path = `detections[${index}]`;
    const itemIssues: ImportValidationIssue[] = [...(original.validationIssues ?? [])];
    const add = (reason: string, at = path) => issues.add({ stage: "SEMANTIC", reason, path: at }, itemIssues);
    if (original.evidence.trim() === "") {
      add("missing-evidence");
      return;
    }
    if (original.family !== "unknown" && original.kind !== (isLiabilityFamily(original.family) ? "liability" : "asset")) {
      add("family-kind", `${path}.kind`);
      return;
    }
    const detection: ImportDetection = { ...original };
    if (detection.suggestedReference !== null && !references.has(detection.suggestedReference)) {
      add("unknown-reference", `${path}.suggestedReference`);
      detection.suggestedReference = null;
    }
    const familyFields: readonly string[] = isFamily(detection.family) ? updateFieldsByFamily[detection.family] : [];
    const seen = new Set<string>();
    const properties: ImportProperty[] = [];
    detection.properties.forEach((property, propertyIndex) => {
      const at = `${path}.properties[${propertyIndex}]`;
      if (seen.has(property.field)) {
        add("duplicate-field", at);
        return;
      }
      seen.add(property.field);
      if (isFamily(detection.family) && !familyFields.includes(property.field)) add("inapplicable-family-field", at);
      properties.push(examineProperty(property, at, kindOfField(property.field), issues, itemIssues));
    });
    detection.properties = properties;
    const expectedPosition = isSupport
      ? context.positions.find((position) => position.reference === detection.suggestedReference)
      : context.positions[0];
    const expected = (expectedPosition?.expectedProperties ?? []).map((entry) => entry.field);
    for (const field of expected) if (!seen.has(field)) add("missing-expected-field", `${path}.properties.${field}`);
    for (const field of familyFields) if (!seen.has(field) && !expected.includes(field)) add("missing-family-field", `${path}.properties.${field}`);
    if (itemIssues.length > 0) detection.validationIssues = itemIssues;
    else delete detection.validationIssues;
    detections.push(detection);
  });

  const result: ImportResult = { ...answer, detections };
  let supportProperties = 0;
  if (answer.supportObservation !== undefined && answer.supportObservation !== null) {
    if (!isSupport) {
      issues.add({ stage: "SEMANTIC", reason: "unexpected-support-observation", path: "supportObservation" });
      result.supportObservation = null;
    } else {
      const observation = answer.supportObservation;
      const itemIssues: ImportValidationIssue[] = [...(observation.validationIssues ?? [])];
      const expected = (context.target.expectedSupportProperties ?? []).map((entry) => entry.field);
      const seen = new Set<string>();
      const properties: ImportProperty[] = [];
      observation.properties.forEach((property, index) => {
        const at = `supportObservation.properties[${index}]`;
        if (!expected.includes(property.field)) {
          issues.add({ stage: "SEMANTIC", reason: "inapplicable-field", path: at }, itemIssues);
          return;
        }
        if (seen.has(property.field)) {
          issues.add({ stage: "SEMANTIC", reason: "duplicate-field", path: at }, itemIssues);
          return;
        }
        seen.add(property.field);
        properties.push(examineProperty(property, at, property.field === "openingDate" ? "date" : "monetary", issues, itemIssues));
      });
      supportProperties = properties.length;
      const support: ImportSupportObservation = { ...observation, properties };
      if (itemIssues.length > 0) support.validationIssues = itemIssues;
      result.supportObservation = support;
    }
  }
  if (detections.length === 0 && supportProperties === 0 && answer.warnings.length === 0 && issues.all.length === 0) {
    issues.add({ stage: "SEMANTIC", reason: "empty-unexplained", path: "detections" });
  }
  if (issues.all.length > 0) result.validationIssues = issues.all;
  else delete result.validationIssues;
  return result;
}

/** `parseImportAnswer` followed by `validateImportSemantics`. */
export function validateImportAnswer(content: string, context: ImportContext): ImportResult {
  return validateImportSemantics(parseImportAnswer(content), context);
}
