import { describe, expect, it } from "vitest";
import { base64ToBytes, base64ToBytesInSteps, bytesToBase64 } from "./base64";

describe("Base64 for the bridge", () => {
  it.each([
    [[], ""],
    [[0x66], "Zg=="],
    [[0x66, 0x6f], "Zm8="],
    [[0x66, 0x6f, 0x6f], "Zm9v"],
    [[0xfb, 0xff, 0xbf], "+/+/"],
  ])("encodes %j as %s and back", (bytes, text) => {
    expect(bytesToBase64(new Uint8Array(bytes))).toBe(text);
    expect([...base64ToBytes(text)]).toEqual(bytes);
  });

  it("round-trips large content", () => {
    const bytes = Uint8Array.from({ length: 200_003 }, (_, index) => (index * 7919) & 0xff);
    expect(base64ToBytes(bytesToBase64(bytes))).toEqual(bytes);
  });

  it.each([
    ["Zm9", "Invalid input length: 3"],
    ["Zm9v\n", "Invalid input length: 5"],
    ["Zm-v", "Invalid symbol 45, offset 2."],
    ["Zm9 ", "Invalid symbol 32, offset 3."],
    ["Z=9v", "Invalid padding"],
    ["Zh==", "Invalid last symbol 104, offset 1."],
    ["Zm9=", "Invalid last symbol 57, offset 2."],
  ])("refuses %j with %s", (text, message) => {
    expect(() => base64ToBytes(text)).toThrow(message);
  });

  it("decodes in steps to the same bytes, pausing between them", async () => {
    const bytes = Uint8Array.from({ length: 1_001 }, (_, index) => (index * 7919) & 0xff);
    let pauses = 0;
    expect(await base64ToBytesInSteps(bytesToBase64(bytes), () => void (pauses += 1), 64)).toEqual(bytes);
    expect(pauses).toBe(Math.ceil(bytesToBase64(bytes).length / 64) - 1);
  });

  it.each([
    ["Zm9vZm9vZm-v", "Invalid symbol 45, offset 10."],
    ["Zm9=Zm9vZm9v", "Invalid padding"],
    ["Zm9vZm==Zm9v", "Invalid padding"],
    ["Zm9vZm9vZh==", "Invalid last symbol 104, offset 9."],
    ["Zm9vZm9vZm9", "Invalid input length: 11"],
  ])("refuses %j in steps as in one go: %s", async (text, message) => {
    expect(() => base64ToBytes(text)).toThrow(message);
    await expect(base64ToBytesInSteps(text, () => undefined, 4)).rejects.toThrow(message);
  });
});
