// get_portfolio_allocation: gross values in the primary currency grouped
// along one dimension, optionally weighted by one owner's support shares.

import type { VoreviDocument } from "../document/types";
import { assetGrossValue, assetValueCurrency, convertToPrimary, documentAssets } from "./assetValues";
import { requireKnownOwner } from "./discovery";
import { inputObject, reference } from "./inputSchemas";
import { boundedInteger, choice, optionalText, type Args } from "./paging";
import { jsonSchemaBuilder as s } from "./schemaBuilder";
import { throwMcpError } from "./toolError";

export const allocationGroupings = ["asset", "family", "support", "depositary", "country", "currency", "owner"] as const;
export type AllocationGrouping = (typeof allocationGroupings)[number];

interface Row {
  id: string;
  label: string;
  value: number;
  missing: string[];
  family?: string;
}

function allocationRows(document: VoreviDocument, groupBy: AllocationGrouping, ownerId: string | undefined): Row[] {
  const supports = new Map((document.supports ?? []).map((support) => [support.id, support]));
  const depositaries = new Map((document.depositaries ?? []).map((depositary) => [depositary.id, depositary]));
  const owners = new Map((document.owners ?? []).map((owner) => [owner.id, owner]));
  const rows = new Map<string, Row>();
  const add = (id: string, label: string, weight: number, value: number | null, currency: string, family?: string) => {
    let row = rows.get(id);
    if (!row) {
      row = { id, label, value: 0, missing: [], ...(family === undefined ? {} : { family }) };
      rows.set(id, row);
    }
    if (value === null) {
      if (!row.missing.includes(currency)) row.missing.push(currency);
    } else {
      row.value += value * weight;
    }
  };
  for (const { family, asset } of documentAssets(document)) {
    const support = supports.get(asset.supportId);
    const ownerships = support?.ownerships ?? [];
    let weight = 1;
    if (ownerId !== undefined) {
      const share = ownerships.find((entry) => entry.ownerId === ownerId);
      if (!share) continue;
      weight = share.percentage / 100;
    }
    const depositary = support ? depositaries.get(support.depositaryId) : undefined;
    const currency = assetValueCurrency(document, family, asset);
    const converted = convertToPrimary(document, assetGrossValue(document, family, asset), currency).value;
    const code = asset.currency || document.primaryCurrency;
    switch (groupBy) {
      case "family":
        add(family, family, weight, converted, code);
        break;
      case "support":
        add(support?.id ?? "unassigned", support?.name ?? "Unassigned", weight, converted, code);
        break;
      case "depositary":
        add(depositary?.id ?? "unassigned", depositary?.name ?? "Unassigned", weight, converted, code);
        break;
      case "country": {
        const own = (asset as { countryCode?: unknown }).countryCode;
        const country = (typeof own === "string" && own) || depositary?.countryCode || "unknown";
        add(country, country, weight, converted, code);
        break;
      }
      case "currency":
        add(code, code, weight, converted, code);
        break;
      case "asset":
        add(asset.id, asset.name || asset.id, weight, converted, code, family);
        break;
      case "owner": {
        const shares = ownerId !== undefined ? ownerships.filter((entry) => entry.ownerId === ownerId) : ownerships;
        if (shares.length === 0) {
          add("unassigned", "Unassigned", 1, converted, code);
        } else {
          for (const share of shares) {
            add(share.ownerId, owners.get(share.ownerId)?.name || share.ownerId, share.percentage / 100, converted, code);
          }
        }
        break;
      }
    }
  }
  return [...rows.values()];
}

export function allocationRecord(document: VoreviDocument, groupBy: AllocationGrouping, ownerId: string | undefined, offset: number, limit: number) {
  const rows = allocationRows(document, groupBy, ownerId);
  const total = rows.reduce((sum, row) => sum + row.value, 0);
  const sorted = rows
    .map((row, position) => ({ row, position }))
    .sort((a, b) => b.row.value - a.row.value || a.position - b.position)
    .map(({ row }) => row);
  const items = sorted.slice(offset, offset + limit).map((row) => ({
    id: row.id,
    label: row.label,
    value: row.value,
    percentage: total > 0 ? (row.value / total) * 100 : 0,
    missingCurrencies: row.missing,
    ...(row.family === undefined ? {} : { family: row.family }),
  }));
  return {
    groupBy,
    ownerId: ownerId ?? null,
    total,
    partial: sorted.some((row) => row.missing.length > 0),
    items,
    totalItemCount: sorted.length,
    offset,
    limit,
    hasMore: offset + items.length < sorted.length,
  };
}

type AllocationRecord = ReturnType<typeof allocationRecord>;

export function computeAllocation(document: VoreviDocument, args: Args): AllocationRecord & { globalComparison?: AllocationRecord } {
  const groupBy = choice(args, "groupBy", allocationGroupings);
  const ownerId = optionalText(args, "ownerId");
  const comparison = args.includeGlobalComparison === true;
  if (comparison && ownerId === undefined) {
    throwMcpError("INVALID_ARGUMENT", "A global comparison requires one discovered owner scope.", {
      field: "ownerId",
      reason: "required",
      discoveryTool: "list_owners",
    });
  }
  if (ownerId !== undefined) requireKnownOwner(document, ownerId);
  const offset = boundedInteger(args, "offset", 0, Number.MAX_SAFE_INTEGER, 0) as number;
  const limit = boundedInteger(args, "limit", 1, 100, 10) as number;
  const record = allocationRecord(document, groupBy, ownerId, offset, limit);
  return comparison ? { ...record, globalComparison: allocationRecord(document, groupBy, undefined, offset, limit) } : record;
}

const itemSchema = s.object(
  {
    id: s.string(),
    label: s.string(),
    value: s.number(),
    percentage: s.number(),
    missingCurrencies: s.array(s.string()),
  },
  { family: s.string() },
);
const recordMembers = {
  groupBy: s.enum(allocationGroupings),
  ownerId: s.nullable(s.string()),
  total: s.number(),
  partial: s.boolean(),
  items: s.array(itemSchema),
  totalItemCount: s.integer({ minimum: 0 }),
  offset: s.integer({ minimum: 0 }),
  limit: s.integer({ minimum: 1, maximum: 100 }),
  hasMore: s.boolean(),
};
export const allocationSchema = s.object(recordMembers, { globalComparison: s.object(recordMembers) });

export const allocationInput = inputObject(
  {
    groupBy: { type: "string", enum: [...allocationGroupings] },
    ownerId: reference(),
    includeGlobalComparison: { type: "boolean" },
    offset: { type: "integer", minimum: 0, default: 0 },
    limit: { type: "integer", minimum: 1, maximum: 100, default: 10 },
  },
  ["groupBy"],
);
