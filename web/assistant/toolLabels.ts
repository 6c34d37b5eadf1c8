// What the assistant shows of a tool: its progress label in the timeline and
// in "Tools used", and for a change the name and the element the
// confirmation card asks about. The tool's identifier is shown only for a
// tool the texts do not know.

import type { VoreviDocument } from "../document/types";
import { toBcp47Locale, type Locale } from "../i18n/locales";
import { message } from "../i18n/messages";
import { fillPlaceholders } from "../i18n/placeholders";
import type { JsonObject } from "./jsonValues";
import { ownReadTools, ownWriteTools, toolElements, toolStepTexts, type OwnReadTool, type OwnWriteTool, type ToolElement, type ToolStepTexts } from "./toolStepTexts";

type Verb = "list" | "get" | "create" | "update" | "delete";

const listTools: Readonly<Record<string, ToolElement>> = {
  list_owners: "owner",
  list_depositaries: "depositary",
  list_supports: "support",
  list_assets: "asset",
  list_liabilities: "liability",
  list_investment_goals: "investment_goal",
  list_budget_accounts: "budget_account",
};

/** The verb and element of an element tool ("create_owner", "list_assets"); undefined for the others. */
function elementTool(toolName: string): { readonly verb: Verb; readonly element: ToolElement } | undefined {
  if (Object.hasOwn(listTools, toolName)) return { verb: "list", element: listTools[toolName] };
  const match = /^(get|create|update|delete)_([a-z_]+)$/.exec(toolName);
  if (match === null || !(toolElements as readonly string[]).includes(match[2])) return undefined;
  return { verb: match[1] as Verb, element: match[2] as ToolElement };
}

const isOwnRead = (name: string): name is OwnReadTool => (ownReadTools as readonly string[]).includes(name);
const isOwnWrite = (name: string): name is OwnWriteTool => (ownWriteTools as readonly string[]).includes(name);

function texts(locale: Locale): ToolStepTexts {
  return toolStepTexts[locale] ?? toolStepTexts.en;
}

/** A phrase with the element's forms put in; "{One}" starts the text with a capital. */
function phrase(locale: Locale, pattern: string, element: ToolElement): string {
  const forms = texts(locale).elements[element];
  const capital = (text: string) => text.charAt(0).toLocaleUpperCase(toBcp47Locale(locale)) + text.slice(1);
  return pattern.replace(/\{(bare|one|many|Bare|One|Many)\}/g, (_whole, name: string) => {
    const form = forms[name.toLowerCase() as "bare" | "one" | "many"];
    return name === name.toLowerCase() ? form : capital(form);
  });
}

/** The text shown while a tool runs, and in "Tools used". */
export function toolStepLabel(locale: Locale, toolName: string): string {
  const table = texts(locale);
  if (isOwnRead(toolName)) return table.reads[toolName];
  if (isOwnWrite(toolName)) return table.writes[toolName];
  const element = elementTool(toolName);
  if (element !== undefined) return phrase(locale, table.progress[element.verb], element.element);
  return fillPlaceholders(table.useTool, { tool: toolName });
}

/** The name of the change a write tool makes ("Create owner"); the progress label for a tool without one. */
export function toolActionName(locale: Locale, toolName: string): string {
  const table = texts(locale);
  if (isOwnWrite(toolName)) return table.writeActions[toolName] ?? table.writes[toolName];
  const element = elementTool(toolName);
  if (element !== undefined && element.verb !== "list" && element.verb !== "get") return phrase(locale, table.action[element.verb], element.element);
  return toolStepLabel(locale, toolName);
}

const text = (value: unknown): string | undefined => (typeof value === "string" && value.trim() !== "" ? value.trim() : undefined);

/** The record of the document with this identifier (at any depth), if any. */
function recordWithId(document: unknown, id: string, depth = 0): Record<string, unknown> | undefined {
  if (depth > 6 || document === null || typeof document !== "object") return undefined;
  if (Array.isArray(document)) {
    for (const item of document) {
      const found = recordWithId(item, id, depth + 1);
      if (found !== undefined) return found;
    }
    return undefined;
  }
  const record = document as Record<string, unknown>;
  if (record.id === id) return record;
  for (const value of Object.values(record)) {
    if (value !== null && typeof value === "object") {
      const found = recordWithId(value, id, depth + 1);
      if (found !== undefined) return found;
    }
  }
  return undefined;
}

/** The name the interface shows for the element with this identifier: its name, or that of the account it stands for. */
export function elementDisplayName(document: VoreviDocument | null | undefined, id: string | undefined): string | undefined {
  if (document == null || id === undefined) return undefined;
  const record = recordWithId(document, id);
  if (record === undefined) return undefined;
  const own = text(record.name);
  if (own !== undefined) return own;
  for (const key of ["accountId", "sourceAccountId", "assetId", "supportId"]) {
    const linked = text(record[key]);
    const name = linked === undefined || linked === id ? undefined : text(recordWithId(document, linked)?.name);
    if (name !== undefined) return name;
  }
  return undefined;
}

/** The identifier of the element a write names, by the tool's arguments. */
function targetId(args: JsonObject): string | undefined {
  for (const key of ["id", "assetId", "itemId", "entryId", "sourceAssetId"]) {
    const value = text(args[key]);
    if (value !== undefined) return value;
  }
  return undefined;
}

export interface ProposedWriteDescription {
  /** The name of the change, with the new element's name for a creation: "Create owner: Priya". */
  readonly summary: string;
  /** What the change applies to: the element's display name, or the catalogue's word for the portfolio. */
  readonly target: string;
}

/** What the confirmation card shows of a proposed write, in the interface language. */
export function describeProposedWrite(locale: Locale, toolName: string, args: JsonObject, document: VoreviDocument | null | undefined): ProposedWriteDescription {
  const table = texts(locale);
  const action = toolActionName(locale, toolName);
  const portfolio = message(locale, "ribbon.group.portfolio") ?? message("en", "ribbon.group.portfolio") ?? "";
  const element = elementTool(toolName);
  if (element?.verb === "create") {
    const values = args.values !== null && typeof args.values === "object" && !Array.isArray(args.values) ? (args.values as JsonObject) : {};
    const name = text(values.name);
    return { summary: name === undefined ? action : fillPlaceholders(table.named, { action, name }), target: portfolio };
  }
  if (toolName === "transfer_balance") {
    const source = elementDisplayName(document, text(args.sourceAssetId));
    const destination = elementDisplayName(document, text(args.targetAssetId));
    return { summary: action, target: source !== undefined && destination !== undefined ? `${source} → ${destination}` : (source ?? destination ?? portfolio) };
  }
  return { summary: action, target: elementDisplayName(document, targetId(args)) ?? portfolio };
}
