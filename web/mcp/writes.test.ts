import { describe, expect, it } from "vitest";
import { createOwner } from "../document";
import { eurDocument, investmentGoal } from "../document/testHelpers";
import type { VoreviDocument } from "../document/types";
import { mcpToolCatalog } from "./catalogue";
import type { McpApplicationContext } from "./context";
import { executeMcpTool } from "./executor";
import { McpToolError } from "./toolError";

const open = { allowRead: true, allowWrite: true };

function harness(document: VoreviDocument, overrides: Partial<McpApplicationContext> = {}) {
  const commits: VoreviDocument[] = [];
  const context: McpApplicationContext = {
    globalEnabled: true,
    serverAvailable: true,
    document,
    documentSessionId: "s-1",
    documentRevision: 7,
    updateDocument: (next) => void commits.push(next),
    ...overrides,
  };
  return { context, commits };
}

const writable = (overrides: Partial<VoreviDocument> = {}) => ({ ...eurDocument(overrides), mcpPermissions: open });
const stamp = { documentSessionId: "s-1", expectedRevision: 7 };

async function failure(promise: Promise<unknown>): Promise<McpToolError> {
  try {
    await promise;
  } catch (error) {
    if (error instanceof McpToolError) return error;
    throw error;
  }
  throw new Error("the call succeeded");
}

const writeTools = mcpToolCatalog.filter((tool) => tool.permission === "write");

describe("write tools", () => {
  it("every write tool requires the session and revision and is refused while writing is off", async () => {
    const { context, commits } = harness({ ...eurDocument(), mcpPermissions: { allowRead: true, allowWrite: false } });
    for (const tool of writeTools) {
      expect(tool.inputSchema.required, tool.name).toEqual(expect.arrayContaining(["documentSessionId", "expectedRevision"]));
      const error = await failure(executeMcpTool(tool.name, tool.examples[0].input, context));
      expect(error.code, tool.name).toBe("WRITE_NOT_ALLOWED");
    }
    expect(commits).toEqual([]);
  });

  it.each([
    ["a stale revision", { ...stamp, expectedRevision: 6 }, "REVISION_CONFLICT", { currentRevision: 7 }],
    ["another session", { ...stamp, documentSessionId: "s-0" }, "DOCUMENT_SESSION_CHANGED", undefined],
  ])("%s changes nothing", async (_name, identity, code, details) => {
    const { context, commits } = harness(writable());
    const error = await failure(executeMcpTool("update_portfolio_properties", { ...identity, values: { voreviGoal: 1 } }, context));
    expect(error.code).toBe(code);
    expect(error.details).toEqual(details);
    expect(commits).toEqual([]);
  });

  it("commits once and reports the next revision", async () => {
    const { context, commits } = harness(writable());
    const envelope = await executeMcpTool("update_portfolio_properties", { ...stamp, values: { voreviGoal: 5000, name: "Home" } }, context);
    expect(envelope.data).toEqual({ updated: ["name", "voreviGoal"] });
    expect(envelope.documentRevision).toBe(8);
    expect(commits).toHaveLength(1);
    expect(commits[0]).toMatchObject({ name: "Home", voreviGoal: 5000 });
  });

  it("cannot reach the permission blocks or the identity of an element", async () => {
    const { context } = harness(writable());
    const error = await failure(executeMcpTool("update_portfolio_properties", { ...stamp, values: { mcpPermissions: open } }, context));
    expect(error.code).toBe("INVALID_ARGUMENT");
    const owner = await failure(executeMcpTool("create_owner", { ...stamp, values: { name: "A", id: "chosen" } }, context));
    expect(owner.code).toBe("INVALID_ARGUMENT");
  });

  it("a new owner becomes the primary owner only when there is none", async () => {
    const first = harness(writable({ primaryOwnerId: "" }));
    const created = await executeMcpTool("create_owner", { ...stamp, values: { name: "Claire", countryCode: "FR" } }, first.context);
    const id = (created.data as { id: string }).id;
    expect(first.commits[0].primaryOwnerId).toBe(id);
    expect(created.data).toMatchObject({ name: "Claire", countryCode: "FR", image: { present: false, mimeType: null } });

    const existing = { ...createOwner("Ann"), id: "owner-ann" };
    const second = harness(writable({ owners: [existing], primaryOwnerId: existing.id }));
    await executeMcpTool("create_owner", { ...stamp, values: { name: "Ben" } }, second.context);
    expect(second.commits[0].primaryOwnerId).toBe(existing.id);
    expect(second.commits[0].owners).toHaveLength(2);
  });

  it("updates keep what is not given and miss an unknown identifier", async () => {
    const existing = { ...createOwner("Ann"), id: "owner-ann", notes: "kept" };
    const { context, commits } = harness(writable({ owners: [existing] }));
    const updated = await executeMcpTool("update_owner", { ...stamp, id: existing.id, values: { address: "Lyon" } }, context);
    expect(updated.data).toMatchObject({ id: existing.id, name: "Ann", address: "Lyon", notes: "kept", createdAt: existing.createdAt });
    expect(commits).toHaveLength(1);
    const missing = await failure(executeMcpTool("update_owner", { ...stamp, id: "ghost", values: { name: "X" } }, context));
    expect(missing).toMatchObject({ code: "NOT_FOUND", message: "Owner not found." });
  });

  it("setting a goal to the state it has commits nothing and keeps the revision", async () => {
    const goal = investmentGoal("goal-1", { state: "paused" });
    const { context, commits } = harness(writable({ investmentGoals: [goal] }));
    const same = await executeMcpTool("set_investment_goal_state", { ...stamp, id: "goal-1", state: "paused" }, context);
    expect(same.documentRevision).toBe(7);
    expect(commits).toEqual([]);
    const resumed = await executeMcpTool("set_investment_goal_state", { ...stamp, id: "goal-1", state: "active" }, context);
    expect(resumed.documentRevision).toBe(8);
    expect(commits[0].investmentGoals[0].state).toBe("active");
  });

  it("the local assistant writes only what the user confirmed", async () => {
    const document = { ...eurDocument(), localAiPermissions: open };
    const { context, commits } = harness(document, { accessMode: "local-agent" });
    const error = await failure(executeMcpTool("update_portfolio_properties", { ...stamp, values: { voreviGoal: 1 } }, context));
    expect(error.code).toBe("LOCAL_CONFIRMATION_REQUIRED");
    await executeMcpTool("update_portfolio_properties", { ...stamp, values: { voreviGoal: 1 } }, { ...context, localWriteConfirmed: true });
    expect(commits).toHaveLength(1);
  });
});
