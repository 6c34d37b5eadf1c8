import { afterEach, describe, expect, it } from "vitest";
import { createOwner, createRealEstateLoan, createSavingsAccountAsset, createSupport, localIsoDate, netVorevi } from "../document";
import { eurDocument, investmentGoal } from "../document/testHelpers";
import type { VoreviDocument } from "../document/types";
import type { McpApplicationContext } from "./context";
import { confirmationTokenStore, executeMcpTool } from "./executor";
import { McpToolError } from "./toolError";

afterEach(() => confirmationTokenStore.clear());

const open = { allowRead: true, allowWrite: true };

function harness(document: VoreviDocument, sessionId = "s-1") {
  const commits: VoreviDocument[] = [];
  const context: McpApplicationContext = {
    globalEnabled: true,
    serverAvailable: true,
    document: { ...document, mcpPermissions: open },
    documentSessionId: sessionId,
    documentRevision: 2,
    updateDocument: (next) => void commits.push(next),
  };
  return { context, commits };
}

const stamp = { documentSessionId: "s-1", expectedRevision: 2 };

async function failure(promise: Promise<unknown>): Promise<McpToolError> {
  try {
    await promise;
  } catch (error) {
    if (error instanceof McpToolError) return error;
    throw error;
  }
  throw new Error("the call succeeded");
}

async function prepare(context: McpApplicationContext, args: Record<string, unknown>) {
  const envelope = await executeMcpTool("prepare_destructive_action", { ...stamp, ...args }, context);
  return envelope.data as { confirmationToken: string; dependencies: string[]; consequences: string[] };
}

// A savings asset referenced by one loan and two goals (one of them scoped to assets only).
function referencedAsset() {
  const asset = { ...createSavingsAccountAsset(), id: "acct", name: "Account", balance: 100, currency: "EUR" };
  const loan = { ...createRealEstateLoan("EUR"), id: "loan", associatedAssets: [{ family: "savings" as const, id: "acct" }] };
  const onlyThis = investmentGoal("g-assets", { scopeType: "assets", assetRefs: [{ family: "savings", id: "acct" }] });
  const mixed = investmentGoal("g-mixed", { scopeType: "assets", assetRefs: [{ family: "savings", id: "acct" }, { family: "savings", id: "other" }] });
  return eurDocument({ savingsAccountAssets: [asset], realEstateLoanLiabilities: [loan], investmentGoals: [onlyThis, mixed] });
}

describe("destructive tools", () => {
  it("an asset's references are listed, refused without detach, and detached with it", async () => {
    const { context, commits } = harness(referencedAsset());
    const plan = await prepare(context, { action: "delete_asset", id: "acct", family: "savings" });
    expect(plan.dependencies).toEqual(["liability:real_estate_loans:loan", "investmentGoal:g-assets", "investmentGoal:g-mixed"]);
    expect(plan.consequences[1]).toBe("3 dependent reference(s) require an explicit strategy.");
    const refused = await failure(
      executeMcpTool("delete_asset", { ...stamp, id: "acct", family: "savings", confirmationToken: plan.confirmationToken }, context),
    );
    expect(refused).toMatchObject({ code: "DEPENDENCY_CONFLICT", details: plan.dependencies });
    // The token was consumed by the refused call.
    const again = await failure(
      executeMcpTool("delete_asset", { ...stamp, id: "acct", family: "savings", strategy: "detach", confirmationToken: plan.confirmationToken }, context),
    );
    expect(again.code).toBe("CONFIRMATION_REQUIRED");
    const fresh = await prepare(context, { action: "delete_asset", id: "acct", family: "savings" });
    const envelope = await executeMcpTool(
      "delete_asset",
      { ...stamp, id: "acct", family: "savings", strategy: "detach", confirmationToken: fresh.confirmationToken },
      context,
    );
    expect(envelope.data).toEqual({ id: "acct", family: "savings", removed: true });
    expect(envelope.documentRevision).toBe(3);
    const after = commits[0];
    expect(after.savingsAccountAssets).toEqual([]);
    expect(after.realEstateLoanLiabilities[0].associatedAssets).toEqual([]);
    expect(after.investmentGoals.map((goal) => goal.id)).toEqual(["g-mixed"]);
  });

  it("needs a token of this session, and never deletes the primary owner", async () => {
    const owner = { ...createOwner("Main"), id: "owner-main" };
    const other = { ...createOwner("Other"), id: "owner-other" };
    const document = eurDocument({ owners: [owner, other], primaryOwnerId: owner.id });
    const first = harness(document, "s-1");
    const plan = await prepare(first.context, { action: "delete_owner", id: "owner-other" });
    const reopened = harness(document, "s-2");
    const foreign = await failure(
      executeMcpTool("delete_owner", { ...stamp, documentSessionId: "s-2", id: "owner-other", confirmationToken: plan.confirmationToken }, reopened.context),
    );
    expect(foreign.code).toBe("CONFIRMATION_MISMATCH");
    const none = await failure(executeMcpTool("delete_owner", { ...stamp, id: "owner-other", confirmationToken: "guess" }, first.context));
    expect(none.code).toBe("CONFIRMATION_REQUIRED");
    const primary = await prepare(first.context, { action: "delete_owner", id: "owner-main" });
    const refused = await failure(executeMcpTool("delete_owner", { ...stamp, id: "owner-main", confirmationToken: primary.confirmationToken }, first.context));
    expect(refused).toMatchObject({ code: "DEPENDENCY_CONFLICT", message: "The primary owner cannot be deleted." });
    expect(first.commits).toEqual([]);
  });

  it("a support without assets has no dependency; deleting it unhooks loans and empties supports-scoped goals", async () => {
    const support = { ...createSupport("EUR"), id: "sup" };
    const loan = { ...createRealEstateLoan("EUR"), id: "loan", supportId: "sup" };
    const goal = investmentGoal("g", { scopeType: "supports", supportIds: ["sup"] });
    const { context, commits } = harness(eurDocument({ supports: [support], realEstateLoanLiabilities: [loan], investmentGoals: [goal] }));
    const plan = await prepare(context, { action: "delete_support", id: "sup" });
    expect(plan.consequences[1]).toBe("No dependent reference was found at this revision.");
    await executeMcpTool("delete_support", { ...stamp, id: "sup", confirmationToken: plan.confirmationToken }, context);
    expect(commits[0].supports).toEqual([]);
    expect(commits[0].realEstateLoanLiabilities[0].supportId).toBe("");
    expect(commits[0].investmentGoals).toEqual([]);
  });

  it("resetting the wealth record takes today's net wealth and date", async () => {
    const asset = { ...createSavingsAccountAsset(), id: "a", balance: 1234, currency: "EUR" };
    const document = eurDocument({ savingsAccountAssets: [asset], highestVoreviValue: 99999 });
    const { context, commits } = harness(document);
    const plan = await prepare(context, { action: "reset_highest_vorevi_record", id: "portfolio" });
    await executeMcpTool("reset_highest_vorevi_record", { ...stamp, id: "portfolio", confirmationToken: plan.confirmationToken }, context);
    expect(commits[0].highestVoreviValue).toBeCloseTo(netVorevi(document));
    expect(commits[0].highestVoreviValueDate).toBe(localIsoDate());
  });
});
