import { describe, expect, it } from "vitest";
import { commandErrorCode } from "./index";

describe("commandErrorCode", () => {
  it.each([
    ["VOREVI_DECRYPTION_FAILED", "VOREVI_DECRYPTION_FAILED"],
    ["NOT_IMPLEMENTED", "NOT_IMPLEMENTED"],
    ["AI_DIAGNOSTIC_EVENT_INVALID: unknown key", "AI_DIAGNOSTIC_EVENT_INVALID"],
    // Message texts that merely mention a code are not codes.
    ["The file VOREVI_DECRYPTION_FAILED", undefined],
    ["invalid args `path` for command `read_vorevi_file`: VOREVI_DECRYPTION_FAILED", undefined],
    ["Nestkeep refuses to save an empty portfolio", undefined],
    ["invalid_port", "invalid_port"],
    ["mcp_listener_stop_failed", "mcp_listener_stop_failed"],
    ["Mixed_Case_Words", undefined],
    ["Command quit not found", undefined],
    ["ERROR", undefined],
    ["", undefined],
  ])("reads %j as %j", (error, code) => {
    expect(commandErrorCode(error)).toBe(code);
  });

  it.each([[new Error("VOREVI_DECRYPTION_FAILED")], [null], [undefined], [42]])("has no code for the non-text %j", (error) => {
    expect(commandErrorCode(error)).toBeUndefined();
  });
});
