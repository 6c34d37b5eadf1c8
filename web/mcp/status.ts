// get_mcp_status: what a caller may do with the open document, without
// needing one.

import { jsonSchemaBuilder as s } from "./schemaBuilder";
import { contractVersion, supportedTransportProtocolVersion } from "./contract";
import type { McpApplicationContext } from "./context";

export function buildMcpStatus(context: McpApplicationContext) {
  const local = context.accessMode === "local-agent";
  const document = context.document ?? null;
  const readPermissions = local ? document?.localAiPermissions : document?.mcpPermissions;
  const read = document !== null && (local ? true : context.globalEnabled) && readPermissions?.allowRead === true;
  const write = read && readPermissions?.allowWrite === true;
  return {
    contractVersion,
    supportedTransportProtocolVersion,
    available: context.serverAvailable,
    globallyEnabled: context.globalEnabled,
    documentOpen: document !== null,
    documentSessionId: document !== null ? (context.documentSessionId ?? null) : null,
    documentRevision: context.documentRevision,
    effectivePermissions: { read, write },
    accessMode: local ? "local-agent" : "external",
    writeConfirmationRequired: local,
    capabilities: read
      ? {
          discovery: true,
          portfolio: true,
          history: true,
          voreviJournal: true,
          analyses: true,
          budget: true,
          investmentGoals: true,
          investmentGoalPortfolioProjection: true,
          mutations: write,
          destructiveActions: write,
        }
      : {},
  };
}

const capabilityNames = [
  "discovery",
  "portfolio",
  "history",
  "voreviJournal",
  "analyses",
  "budget",
  "investmentGoals",
  "investmentGoalPortfolioProjection",
  "mutations",
  "destructiveActions",
];

export const statusSchema = s.object({
  contractVersion: s.literal(contractVersion),
  supportedTransportProtocolVersion: s.literal(supportedTransportProtocolVersion),
  available: s.boolean(),
  globallyEnabled: s.boolean(),
  documentOpen: s.boolean(),
  documentSessionId: s.nullable(s.string()),
  documentRevision: s.integer({ minimum: 0 }),
  effectivePermissions: s.object({ read: s.boolean(), write: s.boolean() }),
  accessMode: s.enum(["local-agent", "external"]),
  writeConfirmationRequired: s.boolean(),
  capabilities: s.union(
    s.object(Object.fromEntries(capabilityNames.map((name) => [name, s.boolean()]))),
    s.object({}),
  ),
});
