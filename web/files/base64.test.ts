import { describe, expect, it } from "vitest";
import { base64ToBytes, bytesToBase64 } from "./base64";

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
});
