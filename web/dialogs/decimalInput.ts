// Reading and showing decimal numbers typed as text: a comma or a point as
// the decimal separator (never both, never two), no grouping, no blanks.

/** Largest value a number field accepts when it names no maximum: 2^53 - 1. */
export const maximumFieldValue = Number.MAX_SAFE_INTEGER;

/** The number a text stands for, or undefined when it is not a number. */
export function parseDecimalInput(text: string): number | undefined {
  const value = text.trim().replace(/\u2212/g, "-");
  if (value === "" || value === "-" || value === "." || value === ",") return undefined;
  if (/\s/.test(value)) return undefined;
  const commas = value.split(",").length - 1;
  const points = value.split(".").length - 1;
  if (commas + points > 1) return undefined;
  const normalized = value.replace(",", ".");
  // Decimal notation only (an exponent is accepted); "0x10" or "0b1" are not numbers here.
  if (!/^[+-]?(\d+\.?\d*|\.\d+)(e[+-]?\d+)?$/i.test(normalized)) return undefined;
  const parsed = Number(normalized);
  return Number.isFinite(parsed) ? parsed : undefined;
}

export function clampFieldValue(value: number, min: number, max: number | undefined): number {
  const upper = max ?? maximumFieldValue;
  return Math.min(Math.max(value, min), upper);
}

/** The shown text of a value: fixed decimals with `precision`, else the shortest decimal text. */
export function formatDecimalValue(value: number, precision?: number): string {
  if (!Number.isFinite(value)) return "";
  if (precision !== undefined && precision >= 0) return value.toFixed(Math.min(100, Math.trunc(precision)));
  return Object.is(value, -0) ? "0" : String(value);
}
