import { describe, expect, it } from "vitest";
import { supportedLocales } from "../i18n/locales";
import { localAiMessage } from "../local-ai/messages";
import { assistantErrorMessageKey, assistantErrorText } from "./assistantErrors";
import { FailureAfterWriteError } from "./requestRun";

const english = (key: string) => localAiMessage("en", key) ?? `missing ${key}`;

describe("assistant error texts", () => {
  it.each([
    ["AI_CAPABILITY_UNAVAILABLE", "capabilityUnavailable"],
    ["ai_capability_unavailable", undefined],
    ["AI_ENGINE_ALLOC_FAILED", "memoryInsufficient"],
    ["cudaMalloc failed: out of memory", "memoryInsufficient"],
    ["AI_PACK_MISSING", "packageInvalid"],
    ["manifest hash mismatch", "packageInvalid"],
    ["AI_DISK_SPACE_LOW", "diskInsufficient"],
    ["AI_CONTEXT_LIMIT", "contextExceeded"],
    ["AI_REQUIRED_DATA_NOT_READ", "dataNotConsulted"],
    ["AI_REQUEST_TIMEOUT", "requestTimeout"],
    ["AI_HTTP_503", "engineHttpError"],
    ["AI_RESPONSE_INVALID", "responseInvalid"],
    ["AI_ENGINE_UNAVAILABLE", "engineUnavailable"],
    ["AI_ENGINE_TASK_FAILED:boom", "engineStopped"],
    ["the model crashed", "engineStopped"],
    ["AI_ITERATION_LIMIT", undefined],
  ])("%s", (code, key) => {
    expect(assistantErrorMessageKey(new Error(code))).toBe(key);
  });

  it("shows the catalogue text, the manual-backend text, or the bare code", () => {
    expect(assistantErrorText(new Error("AI_PACK_MISSING"), english)).toBe("The Local AI catalog or package is invalid, unavailable or incompatible.");
    expect(assistantErrorText(new Error("AI_HTTP_503"), english)).toBe("The local AI engine rejected the request.");
    expect(assistantErrorText(new Error("AI_ENGINE_TASK_FAILED:boom"), english)).toBe("The local AI engine stopped unexpectedly.");
    expect(assistantErrorText(new Error("AI_BACKEND_MANUAL_FAILED: vulkan"), english)).toBe(
      "The selected backend could not run this model. You can select Automatic in the model settings.",
    );
    expect(assistantErrorText(new Error("AI_ITERATION_LIMIT"), english)).toBe("AI_ITERATION_LIMIT");
    expect(assistantErrorText("AI_TOOL_SELECTION_INVALID", english)).toBe("AI_TOOL_SELECTION_INVALID");
  });

  it.each(supportedLocales)("says in %s that a confirmed change was applied before the failure", (locale) => {
    const lookup = (key: string) => localAiMessage(locale, key) ?? `missing ${key}`;
    const error = new FailureAfterWriteError(new Error("AI_ITERATION_LIMIT"), [{ tool: "create_owner" }, { tool: "create_owner" }] as never);
    const applied = lookup("changeAppliedBeforeFailure");
    expect(applied).toContain("{tools}");
    if (locale !== "en") expect(applied).not.toBe(localAiMessage("en", "changeAppliedBeforeFailure"));
    expect(assistantErrorText(error, lookup)).toBe(`${applied.replace("{tools}", "create_owner")} AI_ITERATION_LIMIT`);
  });
});
