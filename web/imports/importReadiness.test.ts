import { describe, expect, it, vi } from "vitest";
import { isImportModelReady, prepareSmartImport, type ImportModelSettings } from "./importReadiness";

const installed = [
  { key: "basic", validationStatus: "valid" },
  { key: "pending", validationStatus: "validating" },
];

describe("isImportModelReady", () => {
  it.each([
    { enabled: false, selectedModelKey: "basic" },
    { enabled: true },
    { enabled: true, selectedModelKey: "" },
    { enabled: true, selectedModelKey: "pending" },
    { enabled: true, selectedModelKey: "absent" },
  ] satisfies ImportModelSettings[])("%j is not ready", async (settings) => {
    expect(await isImportModelReady(settings, async () => installed)).toBe(false);
  });

  it("is ready with an installed, valid selected model; a failed listing is not ready", async () => {
    expect(await isImportModelReady({ enabled: true, selectedModelKey: "basic" }, async () => installed)).toBe(true);
    expect(await isImportModelReady({ enabled: true, selectedModelKey: "basic" }, () => Promise.reject(new Error("down")))).toBe(false);
  });
});

describe("prepareSmartImport", () => {
  function setup(settings: ImportModelSettings) {
    let session = "session-1";
    let release: () => void = () => undefined;
    const listed = new Promise<void>((resolve) => (release = resolve));
    const openSetup = vi.fn();
    const answer = prepareSmartImport({
      documentSession: () => session,
      settings: () => settings,
      listInstalled: async () => {
        await listed;
        return installed;
      },
      openSetup,
    });
    return { answer, openSetup, release, switchSession: () => (session = "session-2") };
  }

  it("opens the set-up prompt when the model is not ready, even if the same document changed meanwhile", async () => {
    // An automatic rate write changes the revision, not the session: the user's click still gets its answer.
    const run = setup({ enabled: true, selectedModelKey: "pending" });
    run.release();
    expect(await run.answer).toBe(false);
    expect(run.openSetup).toHaveBeenCalledTimes(1);
  });

  it("answers false without any prompt when another document was opened during the check", async () => {
    for (const selectedModelKey of ["basic", "pending"]) {
      const run = setup({ enabled: true, selectedModelKey });
      run.switchSession();
      run.release();
      expect(await run.answer).toBe(false);
      expect(run.openSetup).not.toHaveBeenCalled();
    }
  });

  it("answers true without a prompt when the model is ready", async () => {
    const run = setup({ enabled: true, selectedModelKey: "basic" });
    run.release();
    expect(await run.answer).toBe(true);
    expect(run.openSetup).not.toHaveBeenCalled();
  });
});
