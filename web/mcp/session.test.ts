import { describe, expect, it } from "vitest";
import { eurDocument } from "../document/testHelpers";
import { advanceSession, emptySession, guardedCommit, keepPermissionBlocks, type SessionState } from "./session";
import { McpToolError } from "./toolError";

let counter = 0;
const newId = () => `session-${++counter}`;

describe("document session", () => {
  it("starts a session per identity and counts every new document object once", () => {
    const a = eurDocument();
    const b = { ...a, name: "b" };
    let state = advanceSession(emptySession, a, "/x.nestkeep", newId);
    const first = state.sessionId;
    expect(state.revision).toBe(0);
    state = advanceSession(state, a, "/x.nestkeep", newId);
    expect(state.revision).toBe(0);
    state = advanceSession(state, b, "/x.nestkeep", newId);
    state = advanceSession(state, { ...b }, "/x.nestkeep", newId);
    expect(state.revision).toBe(2);
    expect(state.sessionId).toBe(first);
    state = advanceSession(state, b, "/y.nestkeep", newId);
    expect(state.sessionId).not.toBe(first);
    expect(state.revision).toBe(0);
    expect(advanceSession(state, null, "", newId)).toEqual(emptySession);
  });

  it("the guarded commit refuses a moved session or revision and records r + 1", () => {
    const a = eurDocument();
    let state: SessionState = { sessionId: "s", revision: 4, document: a, identity: "/x" };
    const holder = { current: () => state, replace: (next: SessionState) => void (state = next) };
    const written: unknown[] = [];
    const update = (document: typeof a) => {
      written.push(document);
      return document;
    };
    const stale = guardedCommit(holder, "s", 3, update);
    expect(() => stale({ ...a })).toThrow(McpToolError);
    expect(() => stale({ ...a })).toThrow("The document revision changed before commit.");
    expect(() => guardedCommit(holder, "other", 4, update)({ ...a })).toThrow("The document session changed before commit.");
    expect(written).toEqual([]);
    const next = { ...a, name: "n" };
    guardedCommit(holder, "s", 4, update)(next);
    expect(state).toMatchObject({ sessionId: "s", revision: 5, document: next });
    expect(() => guardedCommit(holder, "s", 4, update)({ ...a })).toThrow("The document revision changed before commit.");
  });

  it("a committed document keeps the permission blocks of the one it replaces", () => {
    const current = { ...eurDocument(), mcpPermissions: { allowRead: true, allowWrite: true }, localAiPermissions: { allowRead: true, allowWrite: false } };
    const next = { ...current, name: "x", mcpPermissions: { allowRead: true, allowWrite: true }, localAiPermissions: { allowRead: true, allowWrite: true } };
    const kept = keepPermissionBlocks(next, { ...current, mcpPermissions: { allowRead: false, allowWrite: false } });
    expect(kept.mcpPermissions).toEqual({ allowRead: false, allowWrite: false });
    expect(kept.localAiPermissions).toEqual({ allowRead: true, allowWrite: false });
    expect(kept.name).toBe("x");
  });
});
