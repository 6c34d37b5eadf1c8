import { saveImportHints } from "./updateCentre";
import { describe, expect, it } from "vitest";
import { updatePreferencesFor } from "../document";
import type { UpdateSchedule } from "../document/types";
import {
  applySupportObservation,
  buildImportContext,
  changedSupportFields,
  createSupportObservationDraft,
  importReferenceData,
  importResponseSchema,
} from "./importContract";
import { buildImportMessages } from "./importInstructions";
import { portfolio, supportSchedule } from "./testFixtures";

const etfTarget = { kind: "asset", family: "securities", id: "etf" } as const;

describe("buildImportContext", () => {
  it("lists a support's positions with their expected properties and the family catalogue; an asset is its own one position", () => {
    const context = buildImportContext(portfolio(), supportSchedule.target);
    expect(context.positions.map((position) => position.reference)).toEqual(["asset:securities:etf", "asset:securities:us", "asset:savings:cash"]);
    expect(context.positions[0].expectedProperties.map((entry) => entry.field)).toEqual(["quantity", "purchasePrice", "currentValue"]);
    expect(context.target).toMatchObject({ kind: "support", name: "Broker", currency: "EUR" });
    expect(context.target.expectedSupportProperties?.map((entry) => entry.field)).toEqual(["openingDate", "depositAmount", "withdrawalAmount"]);
    expect(context.availableFamilies?.map((entry) => entry.family)).toHaveLength(10);
    const asset = buildImportContext(portfolio(), etfTarget);
    expect(asset.availableFamilies).toBeUndefined();
    expect(asset.positions.map((position) => position.reference)).toEqual(["asset:securities:etf"]);
  });

  it("leaves out a position with its own active schedule unless the import comes from the position", () => {
    const own: UpdateSchedule = { ...supportSchedule, id: "own", target: etfTarget, targetName: "ETF" };
    const document = portfolio({ updateSchedules: [supportSchedule, own] });
    expect(buildImportContext(document, supportSchedule.target).positions.map((p) => p.reference)).not.toContain("asset:securities:etf");
    expect(buildImportContext(document, supportSchedule.target, true).positions.map((p) => p.reference)).toContain("asset:securities:etf");
  });

  it("refuses a target that is gone", () => {
    expect(() => buildImportContext(portfolio(), { kind: "support", id: "gone" })).toThrow("IMPORT_TARGET_UNAVAILABLE");
  });

  it("lists malformed stored rates as unavailable and a 41-character timestamp as none", () => {
    const data = importReferenceData(
      portfolio({
        exchangeRates: {
          USD_EUR: { from: "usd ", to: "EUR", rate: 0, updatedAt: "2026-01-02T10:00:00.000Z" },
          EUR_CHF: { from: "EUR", to: "CHF", rate: 0.94, updatedAt: `2026-01-02T10:00:00.000Z${" ".repeat(17)}` },
        },
      }),
    );
    expect(data.exchangeRates).toEqual([
      { from: "EUR", to: "CHF", rate: 0.94, updatedAt: null, status: "available" },
      { from: "USD", to: "EUR", rate: null, updatedAt: "2026-01-02T10:00:00.000Z", status: "unavailable" },
    ]);
  });
});

describe("the messages", () => {
  it("carry hints and source as JSON data in the user message, cut to 4000 characters, never the reference data", () => {
    const context = buildImportContext(portfolio(), supportSchedule.target);
    const [system, user] = buildImportMessages(context, "h".repeat(4500), { kind: "text", format: "pdf", name: "s.pdf", bytes: 9, text: "--- PDF page 1 ---\nx", pages: 1 }, "de");
    const payload = JSON.parse(user.content);
    expect(payload.optionalUserHints).toHaveLength(4000);
    expect(payload.source).toEqual({ format: "pdf", text: "--- PDF page 1 ---\nx", pages: 1 });
    expect(user.content).not.toContain("referenceData");
    const paragraphs = system.content.split("\n").filter((line) => line !== "");
    expect(system.content).toContain("Write names, evidence and warnings in language de.");
    expect(system.content).toContain(`Output contract: ${JSON.stringify(importResponseSchema)}`);
    expect(system.content).toContain("at most 50 detections and 20 warnings");
    expect(paragraphs[0].startsWith("Extract financial observations from the single source.")).toBe(true);
  });

  it("send a pasted image in the images list, without a source key", () => {
    const context = buildImportContext(portfolio(), etfTarget);
    const [, user] = buildImportMessages(context, "", { mimeType: "image/png", dataBase64: "iVBORw==", width: 1, height: 1 }, "fr");
    expect(Object.keys(JSON.parse(user.content))).toEqual(["applicationContext", "optionalUserHints"]);
    expect(user.images).toEqual([{ mimeType: "image/png", dataBase64: "iVBORw==" }]);
  });
});

describe("saveImportHints", () => {
  it("stores the first 4000 characters for a schedule's target and leaves an unchanged text alone", () => {
    const document = saveImportHints(portfolio(), "sch", "x".repeat(4500));
    expect(updatePreferencesFor(document, supportSchedule.target)?.local_ai?.additionalInformation).toHaveLength(4000);
    expect(saveImportHints(document, supportSchedule.target, "x".repeat(4000))).toBe(document);
    const unknown = portfolio();
    expect(saveImportHints(unknown, "nope", "x")).toBe(unknown);
  });
});

describe("the support observation", () => {
  const support = portfolio().supports[0];
  const recognized = (field: string, value: unknown, observedUnit: string | null = null) => ({ field, status: "recognized", value, observedUnit });

  it("drafts the changed figures and writes them only once a foreign currency is confirmed", () => {
    const draft = createSupportObservationDraft(support, { properties: [recognized("openingDate", "2019-04-01"), recognized("depositAmount", 15000, "USD")] });
    expect(changedSupportFields(draft)).toEqual(["openingDate", "depositAmount"]);
    expect(draft).toMatchObject({ apply: true, observedCurrencies: ["USD"], currencyConfirmed: false });
    expect(applySupportObservation(support, draft, "2026-02-01T00:00:00.000Z")).toBeNull();
    const written = applySupportObservation(support, { ...draft, currencyConfirmed: true }, "2026-02-01T00:00:00.000Z");
    expect(written).toMatchObject({ openingDate: "2019-04-01", depositAmount: 15000, updatedAt: "2026-02-01T00:00:00.000Z" });
    expect(applySupportObservation(support, { ...draft, values: { openingDate: "2019-02-30" }, observedCurrencies: [] }, "t")).toBeNull();
  });
});
