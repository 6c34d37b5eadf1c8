import { describe, expect, it } from "vitest";
import { supportedLocales } from "../i18n/locales";
import { ImportDiagnostics, buildImportErrorReport, importDisplayedCode, importErrorCode, importErrorMessageKey, importReportFileName } from "./importDiagnostics";
import { importMessage, importMessages } from "./importMessages";
import { ImportValidationError } from "./importValidation";

describe("ImportDiagnostics", () => {
  it("stores 512 events and counts the 513th as omitted", () => {
    const diagnostics = new ImportDiagnostics(false);
    for (let index = 0; index < 513; index += 1) diagnostics.record("counter", { round: index, outcome: "succeeded", count: 1 }, { big: true });
    const snapshot = diagnostics.snapshot();
    expect(snapshot.events).toHaveLength(512);
    expect(snapshot.omittedDetails).toBe(1);
    expect(snapshot.detailedCaptureEnabled).toBe(false);
    expect(snapshot.events.some((event) => "detail" in event)).toBe(false);
  });

  it("keeps details without secrets or reasoning, and counts one that cannot be serialised", () => {
    const diagnostics = new ImportDiagnostics(true, () => "2026-03-05T14:07:09.120Z");
    diagnostics.record("request", { round: 0 }, { messages: [{ role: "assistant", reasoningContent: "hidden", content: "x" }], headers: { Authorization: "Bearer k", "X-Api-Key": "k", apikey: 1 } });
    const cyclic: Record<string, unknown> = {};
    cyclic.self = cyclic;
    diagnostics.record("response", { round: 0 }, cyclic);
    const snapshot = diagnostics.snapshot();
    expect(snapshot.events[0]).toEqual({ stage: "request", at: "2026-03-05T14:07:09.120Z", round: 0, detail: { messages: [{ role: "assistant", content: "x" }], headers: {} } });
    expect(snapshot.omittedDetails).toBe(1);
    expect(snapshot.detailByteLimit).toBe(25_165_824);
  });
});

describe("error codes and messages", () => {
  it.each([
    [new Error("Failed to fetch"), "AI_UNKNOWN_FRONTEND_ERROR", "unavailableError"],
    [new Error("AI_HTTP_500"), "AI_HTTP_500", "httpError"],
    [new Error("AI_REQUEST_TIMEOUT"), "AI_REQUEST_TIMEOUT", "timeoutError"],
    // The engine that did not start in time is not a source that is too large.
    [new Error("AI_ENGINE_START_TIMEOUT"), "AI_ENGINE_START_TIMEOUT", "engineStartTimeoutError"],
    [new Error("IMPORT_TARGET_UNAVAILABLE"), "IMPORT_TARGET_UNAVAILABLE", "unavailableError"],
    [new Error("AI_PACK_MISSING"), "AI_PACK_MISSING", "absentError"],
    [new Error("AI_GENERATION_CANCELLED"), "AI_GENERATION_CANCELLED", "cancelled"],
    [new ImportValidationError("SCHEMA", "required", "detections[0].name"), "IMPORT_RESPONSE_INVALID", "responseError"],
  ])("%s", (error, code, key) => {
    expect(importErrorCode(error)).toBe(code);
    expect(importErrorMessageKey(error)).toBe(key);
  });

  it("shows the start time-out with the engine's text in every locale, never the source's", () => {
    expect(importMessage("en", importErrorMessageKey(new Error("AI_ENGINE_START_TIMEOUT")))).toBe(
      "The local engine did not start in time. Check AI settings and start the analysis again.",
    );
    for (const locale of supportedLocales) {
      expect(Object.keys(importMessages[locale])).toEqual(Object.keys(importMessages.en));
      expect(importMessages[locale].engineStartTimeoutError).not.toBe(importMessages[locale].timeoutError);
    }
  });

  it("reports a validation failure by its diagnostic, in a report of version 1.1", () => {
    const error = new ImportValidationError("SCHEMA", "required", "detections[0].name");
    expect(importDisplayedCode(error)).toBe("IMPORT/SCHEMA/required @ detections[0].name");
    const report = buildImportErrorReport(new ImportDiagnostics(false), "The response is incomplete or invalid.", importDisplayedCode(error), "1.7.6", "2026-03-05T14:07:09.120Z");
    expect(Object.keys(report)).toEqual(["schemaVersion", "reportType", "createdAt", "application", "error", "analysis"]);
    expect(report.error.code).toBe("IMPORT/SCHEMA/required @ detections[0].name");
    expect(importReportFileName(report.createdAt)).toBe("nestkeep-import-report-2026-03-05T14-07-09-120Z.json");
  });
});
