// One worked example per tool: an input and the complete envelope it yields,
// with the placeholder session "example-session", revision 4, primary
// currency "EUR" and reference date "2026-01-15".

import type { ToolExample } from "./contract";

function envelope(data: unknown) {
  return { documentSessionId: "example-session", documentRevision: 4, primaryCurrency: "EUR", referenceDate: "2026-01-15", data };
}

const stamp = "2025-11-02T09:30:00.000Z";
const owner = {
  id: "4a6f1c2e-8d1b-4b7e-9a51-2f0d6c3b7e11",
  name: "Claire",
  description: "",
  address: "",
  countryCode: "FR",
  notes: "",
  createdAt: stamp,
  updatedAt: stamp,
  image: { present: false, mimeType: null },
  type: "individual",
};
const depositary = {
  id: "b7d2e9a4-1c3f-4e58-8a6b-0d9c2f4e7a31",
  name: "Banque Exemple",
  description: "",
  address: "",
  countryCode: "FR",
  notes: "",
  createdAt: stamp,
  updatedAt: stamp,
  image: { present: true, mimeType: "image/png" },
  relationshipStartDate: "2019-05-01",
};
const support = {
  id: "c1e4a7b2-5d8f-4a3c-9e6b-7f2d0a1c4b58",
  depositaryId: depositary.id,
  name: "Compte courant",
  description: "",
  nature: "bank_account",
  openingDate: "",
  reference: "",
  currency: "EUR",
  depositAmount: 0,
  withdrawalAmount: 0,
  performanceTrackingMode: "disabled",
  notes: "",
  ownerships: [{ ownerId: owner.id, percentage: 100 }],
  ownershipMode: "equal",
  createdAt: stamp,
  updatedAt: stamp,
};
const totals = {
  grossValue: 12500,
  grossValueCurrency: "EUR",
  currencyConversionState: "available",
  unavailableCurrencyPairs: [],
};
const loan = {
  id: "d4c8b2a6-3e1f-4b9d-8c7a-5f6e0a2b1c93",
  supportId: support.id,
  associatedAssets: [{ family: "real_estate", id: "f0a1b2c3-d4e5-4f60-8a7b-9c0d1e2f3a4b" }],
  name: "Prêt résidence",
  description: "",
  rateKind: "fixed",
  trackingMode: "automatic",
  currency: "EUR",
  initialPrincipal: 200000,
  subscriptionDate: "2020-03-01",
  startDate: "2020-04-01",
  endDate: "2040-03-01",
  durationMonths: 240,
  annualRate: 1.4,
  paymentFrequency: "monthly",
  insuranceAmount: 25,
  valuationDate: "2026-01-15",
  manualRemainingPrincipal: 0,
  manualPaymentAmount: 0,
  manualCurrentRate: 0,
  manualExpectedEndDate: "",
  paymentAmount: 956.32,
  remainingPrincipal: 146210.55,
  remainingPrincipalInPrimaryCurrency: 146210.55,
  repaidPrincipal: 53789.45,
  paidInterest: 14520.12,
  remainingInterest: 15120.4,
  cumulativeInterest: 29640.52,
  totalCreditCost: 35640.52,
  estimatedEndDate: "2040-03-01",
  notes: "",
  createdAt: stamp,
  updatedAt: stamp,
  family: "real_estate_loans",
  loanKind: "amortizing",
};
const principal = {
  remainingPrincipal: 146210.55,
  remainingPrincipalInPrimaryCurrency: 146210.55,
  primaryCurrencyConversion: { value: 146210.55, currency: "EUR", rate: 1, rateState: "identity" },
};
const goal = {
  id: "a9b8c7d6-e5f4-4a3b-9c2d-1e0f9a8b7c6d",
  name: "Apport appartement",
  type: "value",
  scopeType: "supports",
  supportIds: [support.id],
  assetRefs: [],
  targetValue: 60000,
  targetCurrency: "EUR",
  targetAllocationPercent: 0,
  targetMonthlyIncome: 0,
  targetDate: "2028-06-30",
  plannedMonthlyInvestment: 800,
  incomeYieldMode: "scope",
  customAnnualIncomeYieldPercent: 0,
  excludeLiabilities: false,
  includeAnnualValuation: false,
  annualValuationPercent: 0,
  reinvestIncome: true,
  state: "active",
  createdAt: stamp,
  contributionMode: "fixed",
};
const page = (items: unknown[], limit = 10) => ({ items, total: items.length, hasMore: false, nextCursor: null, limit });

export const toolExamples: readonly (readonly [string, ToolExample])[] = [
  [
    "get_mcp_status",
    {
      input: {},
      output: envelope({
        contractVersion: "7.2.3",
        supportedTransportProtocolVersion: "2026-07-28",
        available: true,
        globallyEnabled: true,
        documentOpen: true,
        documentSessionId: "example-session",
        documentRevision: 4,
        effectivePermissions: { read: true, write: false },
        accessMode: "external",
        writeConfirmationRequired: false,
        capabilities: {
          discovery: true,
          portfolio: true,
          history: true,
          voreviJournal: true,
          analyses: true,
          budget: true,
          investmentGoals: true,
          investmentGoalPortfolioProjection: true,
          mutations: false,
          destructiveActions: false,
        },
      }),
    },
  ],
  [
    "get_reference_data",
    {
      input: { kinds: ["liabilityFamilies", "assetCategories"] },
      output: envelope({
        liabilityFamilies: ["real_estate_loans", "personal_loans"],
        assetCategories: ["primary_residence", "secondary_residence", "rental", "other"],
      }),
    },
  ],
  // The data of this example is the descriptor of get_mcp_status (filled in by the catalogue).
  ["get_tool_contract", { input: { toolName: "get_mcp_status" }, output: envelope(null) }],
  [
    "get_portfolio_summary",
    {
      input: {},
      output: envelope({
        persisted: {
          name: "Patrimoine familial",
          primaryCurrency: "EUR",
          analysisCountryCode: "FR",
          owners: [owner],
          primaryOwnerId: owner.id,
          voreviGoal: 500000,
          passiveIncomeMonthlyGoal: 1500,
          highestVoreviValue: 320000,
          highestVoreviValueDate: "2025-12-31",
          highestPassiveIncomeMonthlyNet: 640,
          highestPassiveIncomeMonthlyNetDate: "2025-12-31",
        },
        derived: {
          entityCounts: { assets: 6, liabilities: 1, supports: 4, depositaries: 2, owners: 1 },
          grossVorevi: 410000,
          netVorevi: 312000,
          debt: 98000,
          highestVoreviDistance: 8000,
          highestVoreviDistancePercent: 2.5,
          unrealizedGain: 41250,
          passiveIncomeAnnualNet: 7560,
          currencyConversionState: "available",
          unavailableCurrencyPairs: [],
          valuationDate: "2026-01-15",
        },
      }),
    },
  ],
  [
    "list_owners",
    {
      input: {},
      output: envelope(page([{ id: owner.id, name: owner.name, type: owner.type, countryCode: owner.countryCode }])),
    },
  ],
  [
    "list_depositaries",
    {
      input: { limit: 5 },
      output: envelope(
        page(
          [{ id: depositary.id, name: depositary.name, countryCode: "FR", derived: { supportCount: 1, assetCount: 1, ...totals } }],
          5,
        ),
      ),
    },
  ],
  [
    "get_depositary",
    {
      input: { id: depositary.id, collection: "supports" },
      output: envelope({
        persisted: depositary,
        relations: page([{ id: support.id, name: support.name }]),
        relationCounts: { supports: 1 },
        derived: { supportCount: 1, assetCount: 1, ...totals },
      }),
    },
  ],
  [
    "list_supports",
    {
      input: {},
      output: envelope(
        page([
          {
            id: support.id,
            name: support.name,
            nature: support.nature,
            depositaryId: support.depositaryId,
            currency: "EUR",
            ownershipCount: 1,
            ownerships: support.ownerships,
            relationCounts: { assets: 1, liabilities: 0 },
            derived: totals,
          },
        ]),
      ),
    },
  ],
  [
    "get_support",
    {
      input: { id: support.id, collection: "assets" },
      output: envelope({
        persisted: support,
        depositary: { id: depositary.id },
        relations: page([{ family: "savings", id: "e3b9d1f6-2a4c-4d7e-8b5a-9c0f1e2d3a47", name: "Livret A" }]),
        relationCounts: { assets: 1, liabilities: 0 },
        derived: totals,
      }),
    },
  ],
  [
    "list_liabilities",
    {
      input: { family: "real_estate_loans" },
      output: envelope(
        page([{ id: loan.id, family: "real_estate_loans", name: loan.name, supportId: support.id, associatedAssets: loan.associatedAssets, derived: principal }]),
      ),
    },
  ],
  [
    "get_liability",
    {
      input: { family: "real_estate_loans", id: loan.id },
      output: envelope({
        family: "real_estate_loans",
        persisted: loan,
        history: { count: 1, latest: { date: "2026-01-01", remainingPrincipal: 146900.1, remainingPrincipalInPrimaryCurrency: 146900.1 } },
        derived: principal,
      }),
    },
  ],
  [
    "get_portfolio_allocation",
    {
      input: { groupBy: "family", limit: 2 },
      output: envelope({
        groupBy: "family",
        ownerId: null,
        total: 410000,
        partial: false,
        items: [
          { id: "real_estate", label: "real_estate", value: 320000, percentage: 78.05, missingCurrencies: [] },
          { id: "securities", label: "securities", value: 52000, percentage: 12.68, missingCurrencies: [] },
        ],
        totalItemCount: 4,
        offset: 0,
        limit: 2,
        hasMore: true,
      }),
    },
  ],
  [
    "list_investment_goals",
    {
      input: {},
      output: envelope(page([{ id: goal.id, name: goal.name, type: "value", state: "active", targetDate: goal.targetDate, resolvedScopeCount: 1 }])),
    },
  ],
  [
    "get_investment_goal",
    {
      input: { id: goal.id, collection: "scope" },
      output: envelope({
        persisted: goal,
        resolvedScopeCount: 1,
        resolvedScope: page([{ family: "savings", id: "e3b9d1f6-2a4c-4d7e-8b5a-9c0f1e2d3a47" }]),
      }),
    },
  ],
  [
    "list_budget_accounts",
    {
      input: { query: "courant" },
      output: envelope(
        page([
          {
            id: "0b1c2d3e-4f5a-4b6c-8d7e-9f0a1b2c3d4e",
            accountId: "e3b9d1f6-2a4c-4d7e-8b5a-9c0f1e2d3a47",
            accountName: "Compte courant",
            minimumBalance: 500,
            entryCount: 7,
            transferCount: 1,
            investmentLinks: { assetIds: [], supportIds: [support.id], goalIds: [goal.id] },
          },
        ]),
      ),
    },
  ],
  [
    "update_portfolio_properties",
    {
      input: { documentSessionId: "example-session", expectedRevision: 4, values: { voreviGoal: 600000 } },
      output: { ...envelope({ updated: ["voreviGoal"] }), documentRevision: 5 },
    },
  ],
  [
    "create_owner",
    {
      input: { documentSessionId: "example-session", expectedRevision: 4, values: { name: "Claire", countryCode: "FR" } },
      output: { ...envelope(owner), documentRevision: 5 },
    },
  ],
  [
    "create_depositary",
    {
      input: { documentSessionId: "example-session", expectedRevision: 4, values: { name: "Banque Exemple", countryCode: "FR" } },
      output: { ...envelope({ ...depositary, image: { present: false, mimeType: null } }), documentRevision: 5 },
    },
  ],
  [
    "update_owner",
    {
      input: { documentSessionId: "example-session", expectedRevision: 4, id: owner.id, values: { address: "12 rue des Lilas, Lyon" } },
      output: { ...envelope({ ...owner, address: "12 rue des Lilas, Lyon" }), documentRevision: 5 },
    },
  ],
  [
    "update_depositary",
    {
      input: { documentSessionId: "example-session", expectedRevision: 4, id: depositary.id, values: { notes: "Conseiller : M. Martin" } },
      output: { ...envelope({ ...depositary, notes: "Conseiller : M. Martin" }), documentRevision: 5 },
    },
  ],
  [
    "set_investment_goal_state",
    {
      input: { documentSessionId: "example-session", expectedRevision: 4, id: goal.id, state: "paused" },
      output: { ...envelope({ id: goal.id, state: "paused" }), documentRevision: 5 },
    },
  ],
  [
    "prepare_destructive_action",
    {
      input: { documentSessionId: "example-session", expectedRevision: 4, action: "delete_depositary", id: depositary.id },
      output: envelope({
        action: "delete_depositary",
        id: depositary.id,
        family: null,
        dependencies: [`support:${support.id}`],
        consequences: [
          "The prepared action delete_depositary will modify the current document.",
          "1 dependent reference(s) require an explicit strategy.",
          "The action will create one undo step and mark the document as modified.",
        ],
        confirmationToken: "5f0c2a8e-9b14-4c3d-a7e6-1d2b3c4f5a6b",
        expiresAt: "2026-01-15T12:02:00.000Z",
      }),
    },
  ],
  ...destructiveExamples(),
];

function destructiveExamples(): [string, ToolExample][] {
  const token = "5f0c2a8e-9b14-4c3d-a7e6-1d2b3c4f5a6b";
  const base = { documentSessionId: "example-session", expectedRevision: 4, confirmationToken: token };
  const after = (data: unknown) => ({ ...envelope(data), documentRevision: 5 });
  const rows: [string, Record<string, unknown>, unknown][] = [
    ["delete_asset", { id: "e3b9d1f6-2a4c-4d7e-8b5a-9c0f1e2d3a47", family: "savings", strategy: "detach" }, { id: "e3b9d1f6-2a4c-4d7e-8b5a-9c0f1e2d3a47", family: "savings", removed: true }],
    ["delete_liability", { id: loan.id, family: "real_estate_loans" }, { id: loan.id, family: "real_estate_loans", removed: true }],
    ["delete_owner", { id: "7c1d2e3f-4a5b-4c6d-8e7f-9a0b1c2d3e4f" }, { id: "7c1d2e3f-4a5b-4c6d-8e7f-9a0b1c2d3e4f", removed: true }],
    ["delete_depositary", { id: depositary.id, strategy: "detach" }, { id: depositary.id, removed: true }],
    ["delete_support", { id: support.id, strategy: "detach" }, { id: support.id, removed: true }],
    ["delete_investment_goal", { id: goal.id }, { id: goal.id, removed: true }],
    [
      "delete_budget_account",
      { id: "0b1c2d3e-4f5a-4b6c-8d7e-9f0a1b2c3d4e", strategy: "reassign", replacementAccountId: "9a8b7c6d-5e4f-4a3b-8c2d-1e0f2a3b4c5d" },
      { id: "0b1c2d3e-4f5a-4b6c-8d7e-9f0a1b2c3d4e", mode: "reassign", replacementAccountId: "9a8b7c6d-5e4f-4a3b-8c2d-1e0f2a3b4c5d" },
    ],
    ["delete_budget_entry", { id: "3c4d5e6f-7a8b-4c9d-8e0f-1a2b3c4d5e6f", budgetId: "0b1c2d3e-4f5a-4b6c-8d7e-9f0a1b2c3d4e" }, { budgetId: "0b1c2d3e-4f5a-4b6c-8d7e-9f0a1b2c3d4e", id: "3c4d5e6f-7a8b-4c9d-8e0f-1a2b3c4d5e6f", removed: true }],
    ["delete_budget_transfer", { id: "4d5e6f7a-8b9c-4d0e-9f1a-2b3c4d5e6f7a", budgetId: "0b1c2d3e-4f5a-4b6c-8d7e-9f0a1b2c3d4e" }, { budgetId: "0b1c2d3e-4f5a-4b6c-8d7e-9f0a1b2c3d4e", id: "4d5e6f7a-8b9c-4d0e-9f1a-2b3c4d5e6f7a", removed: true }],
    ["restart_vorevi_history", { id: "portfolio" }, { restarted: true }],
    ["reset_highest_vorevi_record", { id: "portfolio" }, { reset: true }],
    ["reset_highest_passive_income_record", { id: "portfolio" }, { reset: true }],
  ];
  return rows.map(([name, input, data]) => [name, { input: { ...base, ...input }, output: after(data) }]);
}
