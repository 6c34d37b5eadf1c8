import { describe, expect, it } from "vitest";
import { capabilitiesForProfile, isAutomaticSaveEnabled, profileForBuildMode, runtimeCapabilities, runtimeProfile } from "./runtime";

describe("runtime profiles", () => {
  it.each([
    ["android", "android"],
    ["web-demo", "web-demo"],
    ["production", "windows"],
    ["", "windows"],
    ["Android", "windows"],
    ["development", "windows"],
  ])("build mode %j selects %s", (mode, profile) => {
    expect(profileForBuildMode(mode)).toBe(profile);
  });

  it("selects the desktop profile without a build mode, as this build does", () => {
    expect(profileForBuildMode()).toBe("windows");
    expect(runtimeProfile).toBe("windows");
    expect(runtimeCapabilities).toBe(capabilitiesForProfile("windows"));
  });

  it.each([["iOS"], [""], [undefined], [42]])("capabilitiesForProfile(%j) answers the desktop record", (name) => {
    expect(capabilitiesForProfile(name)).toBe(capabilitiesForProfile("windows"));
  });

  it("keeps the three records frozen and with the same flags in the same order", () => {
    const records = (["windows", "android", "web-demo"] as const).map(capabilitiesForProfile);
    for (const record of records) {
      expect(Object.isFrozen(record)).toBe(true);
      expect(Object.keys(record)).toEqual(Object.keys(records[0]));
      expect(Object.keys(record)).toHaveLength(25);
    }
  });

  it.each([
    ["windows", false, false],
    ["windows", true, true],
    ["windows", "true", false],
    ["android", false, true],
    ["android", undefined, true],
    ["web-demo", true, false],
  ])("isAutomaticSaveEnabled on %s with autoSave %j is %j", (profile, autoSave, expected) => {
    expect(isAutomaticSaveEnabled(capabilitiesForProfile(profile), autoSave)).toBe(expected);
  });

  it("gives the desktop host its desktop features and the web demo none of the host's features", () => {
    const windows = capabilitiesForProfile("windows");
    expect(windows).toMatchObject({
      canUseDesktopIntegration: true,
      canUseLocalAiAgent: true,
      canHostLocalMcpServer: true,
      persistsSettings: true,
      canResumeDocument: true,
      canUseUpdateCenter: true,
      startsWithBundledDocument: false,
      showsWebDemoIntroduction: false,
      canProtectAppPreview: false,
    });
    const demo = capabilitiesForProfile("web-demo");
    const present = Object.entries(demo).filter(([, value]) => value).map(([key]) => key);
    expect(present.sort()).toEqual(["canUseUpdateCenter", "resetsOnReload", "showsWebDemoIntroduction", "startsWithBundledDocument"]);
  });
});
