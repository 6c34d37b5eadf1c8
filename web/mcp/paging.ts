// Argument readers shared by the handlers, and the paging of every list.

import { throwMcpError } from "./toolError";

export interface Page<T> {
  readonly items: readonly T[];
  readonly total: number;
  readonly hasMore: boolean;
  readonly nextCursor: string | null;
  readonly limit: number;
}

export type Args = Readonly<Record<string, unknown>>;

export function requiredText(args: Args, name: string): string {
  const value = args[name];
  if (typeof value !== "string" || value.trim() === "") throwMcpError("INVALID_ARGUMENT", `${name} is required.`);
  return value.trim();
}

export function optionalText(args: Args, name: string): string | undefined {
  const value = args[name];
  return typeof value === "string" && value.trim() !== "" ? value.trim() : undefined;
}

export function boundedInteger(args: Args, name: string, min: number, max: number, fallback?: number): number | undefined {
  const value = args[name];
  if (value === undefined) return fallback;
  if (typeof value !== "number" || !Number.isInteger(value) || value < min || value > max) {
    throwMcpError("INVALID_ARGUMENT", `${name} must be an integer between ${min} and ${max}.`);
  }
  return value;
}

export function readDetail(args: Args): "summary" | "full" {
  const value = args.detail;
  if (value === undefined || value === "summary") return "summary";
  if (value === "full") return "full";
  throwMcpError("INVALID_ARGUMENT", "detail must be summary or full.");
}

export function choice<T extends string>(args: Args, name: string, allowed: readonly T[]): T {
  const value = args[name];
  if (typeof value !== "string" || !(allowed as readonly string[]).includes(value)) {
    throwMcpError("INVALID_ARGUMENT", `${name} is invalid.`);
  }
  return value as T;
}

export function textList(value: unknown): string[] {
  return Array.isArray(value) ? value.filter((item): item is string => typeof item === "string") : [];
}

/** Sorts by a text key with a locale-aware comparison (stable identity order). */
export function byKey<T>(items: readonly T[], key: (item: T) => string): T[] {
  return [...items].sort((a, b) => key(a).localeCompare(key(b)));
}

export function paginateItems<T>(items: readonly T[], args: Args): Page<T> {
  const limit = boundedInteger(args, "limit", 1, 100, 10) as number;
  let position = 0;
  const cursor = args.cursor;
  if (cursor !== undefined) {
    if (typeof cursor !== "string" || !/^[0-9]+$/.test(cursor)) {
      throwMcpError("INVALID_ARGUMENT", "cursor must be a non-negative integer cursor.");
    }
    position = Number(cursor);
    if (!Number.isSafeInteger(position)) throwMcpError("INVALID_ARGUMENT", "cursor must be a safe non-negative integer cursor.");
  }
  const page = items.slice(position, position + limit);
  const hasMore = position + page.length < items.length && page.length > 0;
  return { items: page, total: items.length, hasMore, nextCursor: hasMore ? String(position + page.length) : null, limit };
}

/** Refuses an identifier filter that names nothing in the current document. */
export function checkDiscoveryFilter(exists: boolean, field: string, discoveryTool: string): void {
  if (!exists) {
    throwMcpError("INVALID_ARGUMENT", "The referenced discovery filter does not exist in the current document.", {
      field,
      reason: "unknown-reference",
      discoveryTool,
    });
  }
}
