import { describe, expect, it } from "vitest";
import { firstImageFile, fittedSize, isAcceptedImageFile, resizeImageUrl } from "./pictures";

describe("picture acceptance", () => {
  it.each([
    [{ type: "image/png", name: "a.png" }, false, true],
    [{ type: "image/gif", name: "a.gif" }, false, false],
    [{ type: "image/gif", name: "a.gif" }, true, true],
    [{ type: "", name: "scan.JPEG" }, true, true],
    [{ type: "", name: "scan.JPEG" }, false, false],
    [{ type: "application/pdf", name: "a.png" }, true, false],
    [{ type: "", name: "notes.txt" }, true, false],
  ])("%j lenient=%s -> %s", (file, lenient, accepted) => {
    expect(isAcceptedImageFile(file, lenient)).toBe(accepted);
  });

  it("takes the first image of a dropped list", () => {
    const files = [
      { type: "text/plain", name: "a.txt" },
      { type: "", name: "b.webp" },
      { type: "image/png", name: "c.png" },
    ];
    expect(firstImageFile(files)?.name).toBe("b.webp");
    expect(firstImageFile([{ type: "text/plain", name: "a.txt" }])).toBeUndefined();
  });
});

describe("fittedSize", () => {
  it.each([
    [4000, 3000, 1920, 1080, 1440, 1080],
    [300, 200, 500, 500, 300, 200],
    [1000, 2000, 500, 500, 250, 500],
    [5000, 1, 500, 500, 500, 1],
  ])("%ix%i within %ix%i is %ix%i", (width, height, maxWidth, maxHeight, expectedWidth, expectedHeight) => {
    expect(fittedSize(width, height, maxWidth, maxHeight)).toEqual({ width: expectedWidth, height: expectedHeight });
  });
});

describe("resizeImageUrl", () => {
  it("never loads a remote address", async () => {
    await expect(resizeImageUrl("https://example.test/a.png", 500, 500)).rejects.toThrow("Image load failed");
  });
});
