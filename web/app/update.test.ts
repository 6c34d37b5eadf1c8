import { describe, expect, it } from "vitest";
import { downloadPercentage, isAutomaticCheckDue, isNewerVersion, nextProgress, parseVersion, type UpdateProgress } from "./update";

describe("version precedence", () => {
  it.each([
    ["1.10.0", "1.9.9", true],
    ["2.0.0", "2.0.0-rc.1", true],
    ["2.0.0-rc.1", "2.0.0", false],
    ["1.0.0-alpha.1", "1.0.0-alpha", true],
    ["1.0.0-alpha.beta", "1.0.0-alpha.1", true],
    ["1.0.0-beta.11", "1.0.0-beta.2", true],
    ["1.0.0-rc.1", "1.0.0-beta.11", true],
    ["1.2.3+build.5", "1.2.3", false],
    [" 1.2.4 ", "1.2.3", true],
    ["v1.2.4", "1.2.3", false],
    ["1.2", "1.1.0", false],
    ["1.0.0-01", "1.0.0-1", false],
    ["1.0.0-1", "1.0.0-01", false],
    ["1.7.6", "1.7.6", false],
  ])("%s newer than %s: %s", (candidate, current, expected) => {
    expect(isNewerVersion(candidate, current)).toBe(expected);
  });

  it("keeps empty pre-release identifiers and refuses an empty pre-release", () => {
    expect(parseVersion("1.0.0-a..b")?.prerelease).toEqual(["a", "", "b"]);
    expect(parseVersion("1.0.0-")).toBeUndefined();
    expect(parseVersion("007.1.2")?.core).toEqual([7, 1, 2]);
  });
});

describe("automatic check interval", () => {
  const now = Date.parse("2026-12-18T12:00:00.000Z");
  const ago = (ms: number) => new Date(now - ms).toISOString();
  const hour = 3_600_000;
  it.each([
    ["never checked", undefined, true],
    ["unreadable time", "yesterday", true],
    ["6 days 23 hours ago", ago(6 * 24 * hour + 23 * hour), false],
    ["7 days ago", ago(7 * 24 * hour), true],
    ["30 days ago", ago(30 * 24 * hour), true],
    ["an hour ago", ago(hour), false],
    ["in the future", ago(-2 * 24 * hour), true],
  ])("%s: due %s", (_name, last, due) => {
    expect(isAutomaticCheckDue(last, now)).toBe(due);
  });
});

describe("download progress", () => {
  const run = (events: Parameters<typeof nextProgress>[1][]) => {
    const seen: UpdateProgress[] = [];
    let progress: UpdateProgress = { downloaded: 0 };
    for (const event of events) {
      progress = nextProgress(progress, event);
      seen.push(progress);
    }
    return seen.map((p) => downloadPercentage(p.downloaded, p.total));
  };

  it("with a length: the percentage grows and Finished reads 100", () => {
    expect(
      run([
        { event: "Started", data: { contentLength: 200 } },
        { event: "Progress", data: { chunkLength: 50 } },
        { event: "Progress", data: { chunkLength: 99 } },
        { event: "Finished" },
      ]),
    ).toEqual([0, 25, 75, 100]);
  });

  it("without a length: no percentage (Preparing download) until Finished, then 100", () => {
    expect(
      run([{ event: "Started", data: { contentLength: null } }, { event: "Progress", data: { chunkLength: 512 } }, { event: "Finished" }]),
    ).toEqual([undefined, undefined, 100]);
  });

  it("never shows more than 100", () => {
    expect(downloadPercentage(300, 200)).toBe(100);
    expect(downloadPercentage(0, 0)).toBeUndefined();
  });
});
