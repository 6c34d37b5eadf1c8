import { createHash } from "node:crypto";
import { describe, expect, it } from "vitest";
import {
  buildDiagnosticReport,
  fitAssistantPanelWidth,
  ImageRefusedError,
  readPastedImage,
  redactProposalArguments,
  reportFileName,
  typeOutLengths,
} from "./assistantPanelModel";

const fileOf = (bytes: Uint8Array, type: string) => new File([bytes as BlobPart], "pasted", { type });
const measured = (width: number, height: number) => async () => ({ width, height });

describe("assistant panel model", () => {
  it.each([
    [800, 1400, 700],
    [800, 1600, 720],
    [500, 500, 320],
    ["wide", 1600, 420],
  ] as const)("fitAssistantPanelWidth(%s, %s) is %s", (width, viewport, expected) => {
    expect(fitAssistantPanelWidth(width, viewport)).toBe(expected);
  });

  it("types 100 characters in steps of 12 and 2,000 in steps of 25", () => {
    expect(typeOutLengths(100)).toEqual([12, 24, 36, 48, 60, 72, 84, 96]);
    const long = typeOutLengths(2000);
    expect(long[0]).toBe(25);
    expect(long.at(-1)).toBe(1975);
  });

  it("leaves token, secret and path members out of the shown arguments", () => {
    expect(redactProposalArguments({ name: "A", confirmationToken: "t", apiSecret: "s", FilePath: "/x", values: { token: "kept inside" } })).toEqual({
      name: "A",
      values: { token: "kept inside" },
    });
  });

  it("encodes a picture of several chunks as one Base64 text, without padding inside", async () => {
    const bytes = new Uint8Array(100_001).map((_, index) => (index * 31) % 256);
    const image = await readPastedImage(fileOf(bytes, "image/png"), measured(20, 10));
    expect(image.dataBase64).toBe(Buffer.from(bytes).toString("base64"));
    expect(image.dataBase64.slice(0, -2)).not.toContain("=");
    expect(image).toMatchObject({ mimeType: "image/png", size: 100_001, width: 20, height: 10 });
  });

  it.each([
    ["a GIF", fileOf(new Uint8Array(10), "image/gif"), measured(1, 1)],
    ["an empty file", fileOf(new Uint8Array(0), "image/png"), measured(1, 1)],
    ["5,242,881 bytes", fileOf(new Uint8Array(5_242_881), "image/png"), measured(1, 1)],
    ["4,097 pixels wide", fileOf(new Uint8Array(10), "image/jpeg"), measured(4097, 10)],
    ["an undecodable picture", fileOf(new Uint8Array(10), "image/webp"), async () => Promise.reject(new Error("decode"))],
  ])("refuses %s", async (_name, file, measure) => {
    await expect(readPastedImage(file, measure)).rejects.toBeInstanceOf(ImageRefusedError);
  });

  it("builds the report in its order, with digests, empty picture lists and the pending proposal", async () => {
    const bytes = Buffer.from("picture bytes");
    const report = await buildDiagnosticReport({
      applicationVersion: "2.1.0",
      platform: "windows",
      status: { phase: "ready", engineRunning: true, backend: "cpu", modelName: "Basic – Model", modelIdentity: { packVersion: "basic/3", modelId: "m", modelVersion: "1", quantization: "Q4", llamaCppVersion: "b1" } },
      conversation: [
        { id: "u", role: "user", content: "Hello", images: [{ id: "i", mimeType: "image/png", dataBase64: bytes.toString("base64"), size: bytes.length, width: 1, height: 1 }] },
        { id: "a", role: "assistant", content: "Hi", toolSummaries: ["Viewing the wealth summary"] },
        { id: "u2", role: "user", content: "Add" },
      ],
      proposalHistory: [{ status: "declined", summary: "Create Sam", target: "portfolio" }],
      pendingProposal: { summary: "Create Priya", target: "portfolio" },
      state: "",
      now: new Date(Date.UTC(2026, 2, 7, 9, 15, 2, 5)),
    });
    expect(Object.keys(report)).toEqual(["schemaVersion", "createdAt", "application", "model", "runtime", "conversation", "proposalHistory", "pendingProposal", "state"]);
    expect(report.createdAt).toBe("2026-03-07T09:15:02.005Z");
    expect(report.application).toEqual({ name: "Nestkeep", version: "2.1.0", platform: "windows" });
    expect(report.model).toEqual({ packVersion: "basic/3", modelId: "m", modelVersion: "1", quantization: "Q4", llamaCppVersion: "b1", displayName: "Basic – Model" });
    expect(report.runtime).toEqual({ phase: "ready", backend: "cpu", engineRunning: true });
    const conversation = report.conversation as { images: { sha256: string }[]; toolSummaries?: string[] }[];
    expect(conversation[0]!.images[0]!.sha256).toBe(createHash("sha256").update(bytes).digest("hex"));
    expect(conversation[1]!.toolSummaries).toEqual(["Viewing the wealth summary"]);
    expect(conversation[2]!.images).toEqual([]);
    expect(report.pendingProposal).toEqual({ status: "pending", summary: "Create Priya", target: "portfolio" });
    expect(report.state).toBeNull();
  });

  it("names the report by the local date and time", () => {
    expect(reportFileName(new Date(2026, 2, 7, 9, 15, 2))).toBe("nestkeep-localai-report-2026-03-07-091502.json");
  });
});
