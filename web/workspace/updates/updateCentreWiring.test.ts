import { describe, expect, it } from "vitest";
import type { UpdateTarget, VoreviDocument } from "../../document/types";
import { applyImportReview } from "../../imports/applyReview";
import { supportObservationService } from "../../imports/importContract";
import { buildImportReview, type ImportReview } from "../../imports/review";
import { extraction, portfolio, property, supportSchedule } from "../../imports/testFixtures";
import { applyTargetImport, updateCentreCallbacks } from "./updateCentreWiring";

// A support whose performance is tracked by hand: the import reads its opening
// date, deposits and withdrawals besides its positions.
const manualSupport = (): VoreviDocument => {
  const document = portfolio();
  return { ...document, supports: [{ ...document.supports[0], performanceTrackingMode: "manual", depositAmount: 0, withdrawalAmount: 0 }] };
};
const observed = extraction([], { supportObservation: { properties: [property("depositAmount", 5000, "EUR")], warnings: [] } });
const target: UpdateTarget = { kind: "support", id: "s1" };

/** A workspace that keeps its document and counts the undoable steps. */
function workspaceOf(document: VoreviDocument) {
  const state = { document, steps: 0 };
  const workspace = {
    latestDocument: () => state.document,
    updateDocument: (updater: (latest: VoreviDocument) => VoreviDocument) => {
      state.document = updater(state.document);
      state.steps += 1;
    },
    openDialog: () => undefined,
    documentSessionId: "session",
  } as unknown as Parameters<typeof applyTargetImport>[0];
  return { state, workspace };
}

/** The review of a statement that lists only the support's deposit (the positions it no longer lists are left alone). */
function reviewOf(document: VoreviDocument, scope: typeof supportSchedule | { target: UpdateTarget }): ImportReview {
  const review = buildImportReview(document, scope, observed, { supportObservation: supportObservationService });
  return { ...review, items: review.items.map((item) => ({ ...item, apply: false })) };
}

describe("the workspace's apply of a reviewed import", () => {
  it.each([
    ["a schedule's import", (workspace: ReturnType<typeof workspaceOf>["workspace"], document: VoreviDocument) =>
      updateCentreCallbacks(() => workspace, () => "2026-02-15").onImportApply(supportSchedule.id, reviewOf(document, supportSchedule))],
    ["a target's import", (workspace: ReturnType<typeof workspaceOf>["workspace"], document: VoreviDocument) =>
      applyTargetImport(workspace, target, reviewOf(document, { target }))],
  ])("writes the support's reviewed deposit in one step on %s", (_name, apply) => {
    const document = manualSupport();
    const { state, workspace } = workspaceOf(document);
    const result = apply(workspace, document);
    expect(result.ok).toBe(true);
    expect(state.steps).toBe(1);
    expect(state.document.supports[0]).toMatchObject({ depositAmount: 5000, withdrawalAmount: 0 });
  });

  it("refuses a review carrying the support's figures when no service is given, rather than dropping them", () => {
    const document = manualSupport();
    const review = reviewOf(document, supportSchedule);
    expect(applyImportReview(document, supportSchedule, review)).toEqual({ ok: false, reason: "invalid", key: "support" });
    expect(applyImportReview(document, supportSchedule, review, { supportObservation: supportObservationService }).ok).toBe(true);
  });

  it("writes nothing of the support when the user chose to ignore its figures", () => {
    const document = manualSupport();
    const review = reviewOf(document, supportSchedule);
    const ignored = { ...review, support: { ...(review.support as object), apply: false } };
    const { state, workspace } = workspaceOf(document);
    expect(updateCentreCallbacks(() => workspace, () => "2026-02-15").onImportApply(supportSchedule.id, ignored)).toEqual({ ok: true, document });
    expect(state.steps).toBe(0);
  });
});
