// The catalogue of tools, in the order of `tools/list`: each tool's
// definition, its output data schema and its one worked example.

import { defineMcpTool, type ToolDefinition, type ToolDescriptor, type ToolExample, publicToolEntry } from "./contract";
import {
  depositaryDetailSchema,
  depositaryInput,
  listDepositariesSchema,
  listInput,
  listOwnersSchema,
  listSupportsSchema,
  referenceDataInput,
  referenceDataSchema,
  supportDetailSchema,
  supportInput,
} from "./discovery";
import { toolExamples } from "./examples";
import { entityWriteInputs, entityWriteSchemas } from "./entityWrites";
import { documentReadExamples } from "./documentExamples";
import { documentWriteExamples } from "./writeExamples";
import { marketToolDefinitions } from "./marketTools";
import { marketToolExamples } from "./marketExamples";
import { allocationInput, allocationSchema } from "./allocation";
import { actionWords, destructiveActions, destructiveInput, destructiveSchemas, planSchema, prepareInput } from "./destructive";
import { listBudgetAccountsInput, listBudgetAccountsSchema } from "./budgetAccounts";
import { getGoalInput, goalDetailSchema, listGoalsInput, listGoalsSchema } from "./goals";
import { inputObject } from "./inputSchemas";
import { getAssetInput, assetDetailSchema, listAssetsInput, listAssetsSchema } from "./assets";
import { passiveIncomeInput, passiveIncomeSchema, portfolioAnalysesInput, portfolioAnalysesSchema } from "./analyses";
import { historyInput, historySchema, journalInput, journalSchema, variationsInput, variationsSchema } from "./history";
import {
  budgetAccountDetailSchema,
  budgetFlowInput,
  budgetFlowSchema,
  budgetProjectionInput,
  budgetProjectionSchema,
  budgetSummaryInput,
  budgetSummarySchema,
  expenseCategoriesSchema,
  getBudgetAccountInput,
  goalProjectionInput,
  goalProjectionSchema,
  portfolioProjectionInput,
  portfolioProjectionSchema,
} from "./budgetReads";
import { getLiabilityInput, liabilityDetailSchema, listLiabilitiesInput, listLiabilitiesSchema } from "./liabilities";
import { portfolioSummarySchema } from "./portfolio";
import { jsonSchemaBuilder as s, type JsonSchema } from "./schemaBuilder";
import { statusSchema } from "./status";
import {
  createDepositaryInput,
  createOwnerInput,
  depositarySchema,
  goalStateSchema,
  ownerSchema,
  setGoalStateInput,
  updateDepositaryInput,
  updateOwnerInput,
  updatePortfolioPropertiesInput,
  updatePortfolioPropertiesSchema,
} from "./writes";

const emptyInput = inputObject({});

const entities = [
  "owner",
  "depositary",
  "support",
  "asset",
  "liability",
  "investment_goal",
  "budget_account",
  "budget_entry",
  "budget_transfer",
] as const;
const entityDiscovery: Readonly<Record<(typeof entities)[number], string>> = {
  owner: "list_owners",
  depositary: "list_depositaries",
  support: "list_supports",
  asset: "list_assets",
  liability: "list_liabilities",
  investment_goal: "list_investment_goals",
  budget_account: "list_budget_accounts",
  budget_entry: "list_budget_accounts followed by get_budget_account",
  budget_transfer: "list_budget_accounts followed by get_budget_account",
};
const entityInputs: Readonly<Record<string, JsonSchema>> = {
  create_owner: createOwnerInput,
  create_depositary: createDepositaryInput,
  update_owner: updateOwnerInput,
  update_depositary: updateDepositaryInput,
  ...entityWriteInputs,
};
const createGuidance: Partial<Record<(typeof entities)[number], string>> = {
  support: " ownerships list the owners and their percentages; they apply to everything the support holds.",
  asset: " An asset has no owners of its own: ownership belongs to its support, and a request about one asset never changes a support.",
  liability: " For a loan the outstanding capital is manualRemainingPrincipal.",
};

/** The nine create tools, then the nine update tools, then the balance operations. */
function entityDefinitions(): ToolDefinition[] {
  const words = (entity: string) => entity.replace(/_/g, " ");
  const creates = entities.map(
    (entity): ToolDefinition => ({
      name: `create_${entity}`,
      permission: "write",
      inputSchema: entityInputs[`create_${entity}`],
      description: `Create the requested ${words(entity)} atomically with the same normalized document model. imageDataUrl is deliberately excluded while MCP has no dedicated image tool.`,
      selectionGuidance: `Use only the values the user gave, never invented values, relations or defaults; ask for missing required values. Resolve named elements with discovery tools, never by asking the user for an identifier.${createGuidance[entity] ?? ""}`,
    }),
  );
  const updates = entities.map(
    (entity): ToolDefinition => ({
      name: `update_${entity}`,
      permission: "write",
      inputSchema: entityInputs[`update_${entity}`],
      description: `Partially update the requested ${words(entity)} by stable identifier; omitted fields and collections are preserved.`,
      selectionGuidance: `Find the identifier with ${entityDiscovery[entity]}; never turn a name into an identifier and never ask the user for a technical identifier.${createGuidance[entity] ?? ""}`,
    }),
  );
  const balance: ToolDefinition[] = [
    {
      name: "record_balance_operation",
      permission: "write",
      inputSchema: entityWriteInputs.record_balance_operation,
      description:
        "Apply a deposit or withdrawal through applyBalanceOperation and existing performance tracking. The amount is converted into the account's currency with the document's rates; a missing rate refuses the operation.",
    },
    {
      name: "transfer_balance",
      permission: "write",
      inputSchema: entityWriteInputs.transfer_balance,
      description:
        "Atomically transfer between two balance assets through applyBalanceTransfer and reject missing rates or targets. Source and target must differ and both be savings or cash-investment assets.",
    },
  ];
  return [...creates, ...updates, ...balance];
}


const definitions: readonly ToolDefinition[] = [
  {
    name: "get_mcp_status",
    permission: "status",
    orchestration: "preload",
    inputSchema: emptyInput,
    description:
      "Return contract version, local availability, non-sensitive document session identity, effective rights and functional capabilities. Call it first: its documentSessionId and documentRevision are what every write must send.",
  },
  ...marketToolDefinitions.map(
    (tool): ToolDefinition => ({
      name: tool.name,
      description: tool.description,
      permission: "read",
      orchestration: "interactive",
      dataScope: "ostrel",
      inputSchema: tool.inputSchema,
      selectionGuidance: "You, not the host, decide whether to request a picture; request it only when it helps the answer.",
    }),
  ),
  {
    name: "get_reference_data",
    permission: "read",
    inputSchema: referenceDataInput,
    description:
      "Return requested stable families, types, categories, frequencies and supported currencies used to construct valid inputs. Omit kinds to receive every vocabulary.",
  },
  {
    name: "get_tool_contract",
    permission: "read",
    inputSchema: inputObject({ toolName: { type: "string", description: "Exact name of a tool of this catalogue." } }, ["toolName"]),
    description: "Return the complete input/output contract, examples, constraints and stable business errors for one tool.",
  },
  {
    name: "get_portfolio_summary",
    permission: "read",
    inputSchema: emptyInput,
    description:
      "Return persisted portfolio identity and owners plus derived whole-portfolio entity counts, gross wealth, net wealth, debt, gains, goals, records and valuation date. It is the sole source of the wealth record: use its distance fields as given, never recalculate them. Report gross wealth only when the user says gross, assets or before liabilities. Not for single assets, account balances, one family or one owner.",
  },
  {
    name: "list_owners",
    permission: "read",
    inputSchema: listInput,
    description:
      "List owners in stable order with a compact summary page of 10 by default; detail full is explicit. Owner values and shares come from the allocation, never from this list.",
  },
  {
    name: "list_depositaries",
    permission: "read",
    inputSchema: listInput,
    description:
      "List holding institutions (establishments or depositaries) used by the portfolio in stable order with compact identity, relation counts and gross totals; detail full is explicit. It alone answers which establishments are used and the total held at one named establishment (derived.grossValue); never use it for the principal, largest or smallest establishment or for shares.",
  },
  {
    name: "get_depositary",
    permission: "read",
    orchestration: "interactive",
    inputSchema: depositaryInput,
    description:
      "Return one holding institution and global relation counts; collection supports selects one paginated relation collection.",
  },
  {
    name: "list_supports",
    permission: "read",
    inputSchema: listInput,
    description:
      "List supports in stable order with compact identity, ownership ids and percentages, asset and liability relation counts, and totals; it alone answers how many assets or liabilities a named support contains and supports cross-support owner relationships. A support's ownerships apply to every item it holds; items have no ownership of their own.",
  },
  {
    name: "get_support",
    permission: "read",
    orchestration: "interactive",
    inputSchema: supportInput,
    description:
      "Return one support, its support-level ownership percentages and global relation counts; collection assets or liabilities selects one paginated relation collection.",
  },
  {
    name: "list_assets",
    permission: "read",
    inputSchema: listAssetsInput,
    description:
      "List assets in stable identity order, not a canonical value ranking. Asset fees and costs need detail full and limit 100; net-value rankings need detail full, limit 100 and derived.netValue; ordinary accounts and emergency savings use family savings with limit 100; held by several owners is minimumOwnerCount 2. A named depositary or support needs its identifier from list_depositaries or list_supports first. A complete unfiltered page also carries ownerFamilyStructureComparison.",
  },
  {
    name: "get_asset",
    permission: "read",
    orchestration: "interactive",
    inputSchema: getAssetInput,
    description:
      "Return one asset using its family and opaque identifier from an MCP result in the current request or trusted current context. Call it only with an identifier from a current result; derived.netValue deducts the loans allocated to the asset.",
  },
  {
    name: "list_liabilities",
    permission: "read",
    inputSchema: listLiabilitiesInput,
    description:
      "List real-estate and personal loans in stable compact pages for discovery, enumeration and remaining-principal rankings. Not for whole-portfolio debt totals or counts (use get_portfolio_summary). The list is not sorted by amount: rankings by remaining principal need limit 100; use detail full for the exact associated assets.",
  },
  {
    name: "get_liability",
    permission: "read",
    orchestration: "preload",
    inputSchema: getLiabilityInput,
    description:
      "Return one liability using its family and stable identifier. For a loan the outstanding capital is derived.remainingPrincipal; manualRemainingPrincipal is what the user entered for a manually tracked loan.",
  },
  {
    name: "get_portfolio_allocation",
    permission: "read",
    inputSchema: allocationInput,
    description:
      "Return values and shares for portfolio subsets grouped by asset, family, support, depositary, country, currency or owner, sorted descending. Values are gross and expressed in the primary currency; data.total is only the denominator of the percentages. With ownerId every value is weighted by that owner's support percentage and total is the owner's attributed total; an owner's share of the whole portfolio groups by owner without ownerId and with limit 100. A grouping by depositary may contain the synthetic row unassigned, which is not an establishment: the principal establishment is the first depositary row whose id is not unassigned, so request two rows.",
  },
  {
    name: "get_passive_income_analysis",
    permission: "read",
    inputSchema: passiveIncomeInput,
    description:
      "Return global income totals, yields and best contributor plus a stable paginated grouping. A top-N combined share groups by asset with offset 0 and limit N; which assets produce income groups by asset with limit 100; a named family groups by family without paging; the best contributor is limit 1. Current passive income against its record also needs get_portfolio_summary.",
  },
  {
    name: "get_vorevi_history",
    permission: "read",
    inputSchema: historyInput,
    description:
      "Return stable date-bounded pages of selected series. A trend over the last N months includes the current month and starts on the first day N - 1 months earlier; a point N months ago reads that whole month. Not for records (get_portfolio_summary).",
  },
  {
    name: "get_vorevi_journal",
    permission: "read",
    orchestration: "interactive",
    inputSchema: journalInput,
    description:
      "Read recorded property history: state gives source properties at a date, changes gives source edits, and contributions gives calculated position values and differences. It is the only source for recorded history, even for a named element; rows carry historical identifiers and names. Absent, unavailable and zero differ; fields changed on the same day are context, not proof of cause. One collection per call.",
  },
  {
    name: "get_net_vorevi_variations",
    permission: "read",
    inputSchema: variationsInput,
    description:
      "Return monthly and annual variations derived from existing calendar rules. years are calendar years, never a count of months; a rolling twelve months spanning two years asks for both years. Not for an exact past value (get_vorevi_history with get_portfolio_summary).",
  },
  {
    name: "get_portfolio_analyses",
    permission: "read",
    inputSchema: portfolioAnalysesInput,
    description:
      "Return only the explicitly selected analyses: availability is the liquidity breakdown, concentration is exposure by dimension and family, debt is financing metrics and risks, statistics is the same derived statistics as get_portfolio_summary. Easily or rapidly available means levels 1 and 2, immediately available level 1 only; the debt ratio is metrics.debtRatio.value exactly. Rankings are unavailable.",
  },
  {
    name: "list_investment_goals",
    permission: "read",
    inputSchema: listGoalsInput,
    description:
      "List investment goals. The summary lists names and states; detail full gives planned monthly investments and scope settings. A resolved scope count of 0 does not mean that no scope is set, and a planned monthly investment does not prove that a budget funds it.",
  },
  {
    name: "get_investment_goal",
    permission: "read",
    orchestration: "interactive",
    inputSchema: getGoalInput,
    description:
      "Return one goal and its global resolved-scope count; collection scope selects a paginated scope page.",
  },
  {
    name: "get_investment_goal_projection",
    permission: "read",
    orchestration: "interactive",
    inputSchema: goalProjectionInput,
    description:
      "Return the identified goal and its existing derived projection, including current progress, required monthly effort, assumptions, milestones and unavailability cause. A hypothetical change of the contribution combines this projection with the goal's full record, without a write.",
  },
  {
    name: "get_investment_goal_portfolio_projection",
    permission: "read",
    orchestration: "interactive",
    inputSchema: portfolioProjectionInput,
    description:
      "Calculate an ephemeral whole-portfolio investment-goal scenario controlled only by its documented goal-type, inclusion and horizon options. It cannot take an ad hoc amount or split new money among goals; its collections already carry identities and values.",
  },
  {
    name: "list_budget_accounts",
    permission: "read",
    inputSchema: listBudgetAccountsInput,
    description:
      "List budget accounts with identity, minimum balance, relation counts and compact investmentLinks of linked asset, support and goal ids. query narrows the list by budget identifier, account identifier or account name.",
  },
  {
    name: "get_budget_account",
    permission: "read",
    orchestration: "interactive",
    inputSchema: getBudgetAccountInput,
    description:
      "Return one budget account and global relation counts; collection entries or transfers selects one paginated relation collection.",
  },
  {
    name: "get_budget_projection",
    permission: "read",
    inputSchema: budgetProjectionInput,
    description:
      "Return remaining flows and account balanceProjection (openingBalance, closingBalance, minimumBalance, belowMinimum), scheduled entries, transfers and conversion/cycle uncertainty; month.balance is net flow, not account balance. It needs a month (the current month when none is named); a past occurrence stays scheduled until it is marked completed. Not for completed occurrences or category rankings.",
  },
  {
    name: "get_budget_expense_categories",
    permission: "read",
    inputSchema: emptyInput,
    description:
      "Return configured expense categories aggregated across every budget as monthly averages in the portfolio primary currency, already sorted by descending amount. Only for explicit budget category questions, never for asset fees.",
  },
  {
    name: "get_budget_summary",
    permission: "read",
    inputSchema: budgetSummaryInput,
    description:
      "Return remaining scheduled month totals, configured recurring averages, categories, investments, transfers and minimum recommendations. configuredMonth includes completed occurrences.",
  },
  {
    name: "get_budget_flow",
    permission: "read",
    inputSchema: budgetFlowInput,
    description: "Return the existing global or account budget flow graph plus a textual alternative and partial marker. Only when a flow graph is requested.",
  },
  {
    name: "update_portfolio_properties",
    permission: "write",
    inputSchema: updatePortfolioPropertiesInput,
    description:
      "Partially update the portfolio name, primary currency, analysis country, wealth goal or monthly passive-income goal. Omitted fields remain unchanged. MCP permissions, encryption, automatic saving, application settings and file references are outside this tool and cannot be changed through MCP.",
  },
  ...entityDefinitions(),
  {
    name: "set_investment_goal_state",
    permission: "write",
    inputSchema: setGoalStateInput,
    description: "Pause or resume an investment goal under existing projection rules.",
  },
  {
    name: "reorder_budget_accounts",
    permission: "write",
    inputSchema: entityWriteInputs.reorder_budget_accounts,
    description: "Persist a complete, duplicate-free ordering of existing budget identifiers.",
  },
  {
    name: "set_budget_occurrence_status",
    permission: "write",
    inputSchema: entityWriteInputs.set_budget_occurrence_status,
    description:
      "Mark or unmark a current-month entry or transfer occurrence. Only dates of the current month can change; marking freezes the occurrence's amount.",
  },
  {
    name: "set_investment_occurrence_amount",
    permission: "write",
    inputSchema: entityWriteInputs.set_investment_occurrence_amount,
    description:
      "Set or remove an explicit monthly investment override linked to a goal. The amount is stored for the entry's occurrence dates of that month; null removes it.",
  },
  {
    name: "prepare_destructive_action",
    permission: "write",
    inputSchema: prepareInput,
    description:
      "Compute dependencies and consequences without mutation, then issue a short-lived confirmation token bound to session, revision, action and exact identifiers. Show the consequences to the user; choose a strategy or acceptLegacyAggregateRemoval only as the plan says.",
  },
  ...destructiveActions.map(
    (action): ToolDefinition => ({
      name: action,
      permission: "destructive",
      inputSchema: destructiveInput,
      description: `Execute the prepared ${actionWords(action)} only when its bound confirmation token, revision and dependency strategy remain valid.`,
    }),
  ),
];

// A schema node as published inside get_tool_contract's output.
const schemaNodeRef = { $ref: "#/$defs/schemaNode" };
const kind = s.enum(["null", "boolean", "number", "integer", "string", "array", "object"]);
const schemaNode: JsonSchema = {
  type: "object",
  additionalProperties: false,
  required: [],
  properties: {
    type: { anyOf: [kind, { type: "array", items: kind, minItems: 1, uniqueItems: true }] },
    properties: { type: "object", additionalProperties: schemaNodeRef },
    additionalProperties: { anyOf: [{ type: "boolean" }, schemaNodeRef] },
    required: { type: "array", items: { type: "string" }, uniqueItems: true },
    items: schemaNodeRef,
    anyOf: { type: "array", items: schemaNodeRef, minItems: 1 },
    $defs: { type: "object", additionalProperties: schemaNodeRef },
    $ref: { type: "string", pattern: "^#/\\$defs/" },
    title: { type: "string" },
    description: { type: "string" },
    format: { type: "string" },
    pattern: { type: "string" },
    enum: { type: "array", minItems: 1 },
    const: {},
    default: {},
    examples: { type: "array" },
    minimum: { type: "number" },
    maximum: { type: "number" },
    exclusiveMinimum: { type: "number" },
    minItems: { type: "integer", minimum: 0 },
    maxItems: { type: "integer", minimum: 0 },
    minProperties: { type: "integer", minimum: 0 },
    maxProperties: { type: "integer", minimum: 0 },
    minLength: { type: "integer", minimum: 0 },
    maxLength: { type: "integer", minimum: 0 },
    uniqueItems: { type: "boolean" },
    "x-nestkeep-reference": { const: "existing" },
  },
};
const descriptorSchema: JsonSchema = {
  ...s.object(
    {
      name: s.string(),
      title: s.string(),
      description: s.string(),
      permission: s.enum(["status", "read", "write", "destructive"]),
      orchestration: s.enum(["preload", "interactive"]),
      inputSchema: schemaNodeRef,
      outputSchema: schemaNodeRef,
      examples: s.array(s.object({ input: {}, output: {} })),
      errors: s.array(s.string()),
      annotations: s.object({
        title: s.string(),
        readOnlyHint: s.boolean(),
        destructiveHint: s.boolean(),
        idempotentHint: s.boolean(),
        openWorldHint: s.boolean(),
      }),
      _meta: s.record(s.string()),
    },
    { selectionGuidance: s.string() },
  ),
  $defs: { schemaNode },
};

export const outputSchemaRegistry: ReadonlyMap<string, JsonSchema> = new Map<string, JsonSchema>([
  ["get_mcp_status", statusSchema],
  ...marketToolDefinitions.map((tool): [string, JsonSchema] => [tool.name, tool.dataSchema]),
  ["get_reference_data", referenceDataSchema],
  ["get_tool_contract", descriptorSchema],
  ["get_portfolio_summary", portfolioSummarySchema],
  ["list_owners", listOwnersSchema],
  ["list_depositaries", listDepositariesSchema],
  ["get_depositary", depositaryDetailSchema],
  ["list_supports", listSupportsSchema],
  ["get_support", supportDetailSchema],
  ["list_assets", listAssetsSchema],
  ["get_asset", assetDetailSchema],
  ["list_liabilities", listLiabilitiesSchema],
  ["get_liability", liabilityDetailSchema],
  ["get_portfolio_allocation", allocationSchema],
  ["get_passive_income_analysis", passiveIncomeSchema],
  ["get_vorevi_history", historySchema],
  ["get_vorevi_journal", journalSchema],
  ["get_net_vorevi_variations", variationsSchema],
  ["get_portfolio_analyses", portfolioAnalysesSchema],
  ["list_investment_goals", listGoalsSchema],
  ["get_investment_goal", goalDetailSchema],
  ["get_investment_goal_projection", goalProjectionSchema],
  ["get_investment_goal_portfolio_projection", portfolioProjectionSchema],
  ["list_budget_accounts", listBudgetAccountsSchema],
  ["get_budget_account", budgetAccountDetailSchema],
  ["get_budget_projection", budgetProjectionSchema],
  ["get_budget_expense_categories", expenseCategoriesSchema],
  ["get_budget_summary", budgetSummarySchema],
  ["get_budget_flow", budgetFlowSchema],
  ["update_portfolio_properties", updatePortfolioPropertiesSchema],
  ["create_owner", ownerSchema],
  ["create_depositary", depositarySchema],
  ["update_owner", ownerSchema],
  ["update_depositary", depositarySchema],
  ...Object.entries(entityWriteSchemas),
  ["set_investment_goal_state", goalStateSchema],
  ["prepare_destructive_action", planSchema],
  ...destructiveActions.map((action): [string, JsonSchema] => [action, destructiveSchemas[action]]),
]);

function buildCatalog(): ToolDescriptor[] {
  const examples = new Map<string, ToolExample>([...toolExamples, ...marketToolExamples, ...documentReadExamples, ...documentWriteExamples]);
  const built = definitions.map((definition) => defineMcpTool(definition, outputSchemaRegistry, examples));
  // The example of get_tool_contract shows the full descriptor of get_mcp_status.
  const status = built[0];
  const contractExample = examples.get("get_tool_contract");
  return built.map((tool) =>
    tool.name === "get_tool_contract" && contractExample
      ? {
          ...tool,
          examples: [
            {
              input: contractExample.input,
              output: { ...(contractExample.output as object), data: status },
            },
          ],
        }
      : tool,
  );
}

export const mcpToolCatalog: readonly ToolDescriptor[] = buildCatalog();
const byName = new Map(mcpToolCatalog.map((tool) => [tool.name, tool]));

export function getMcpTool(name: string): ToolDescriptor | undefined {
  return byName.get(name);
}

export function listPublicMcpTools(tools: readonly ToolDescriptor[] = mcpToolCatalog) {
  return tools.map(publicToolEntry);
}
