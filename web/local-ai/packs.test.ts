import { describe, expect, it } from "vitest";
import {
  estimateRemainingSeconds,
  formatGigabytes,
  formatPackLabel,
  isModelSelectionValid,
  localAiPackErrorKey,
  modelDisplayName,
  offersNotInstalled,
  packKey,
  recommendedRamForType,
  sortCatalogOffers,
  sortInstalledModels,
  type LocalAiCatalogOffer,
  type LocalAiInstalledModel,
} from "./packs";

const offer = (model: string, version: number, name = "Pack"): LocalAiCatalogOffer => ({
  model,
  version,
  name,
  downloadSize: 1,
  requiredDiskSpace: 1,
  modelId: "org/Example-7B-Instruct",
  quantization: "Q4_K_M",
  license: "Apache-2.0",
});
const pack = (key: string, modelType: string, packVersion: string, validationStatus = "valid"): LocalAiInstalledModel => ({
  key,
  name: "org/Example-GGUF",
  modelType,
  packVersion,
  size: 1,
  validationStatus,
});

describe("pack helpers", () => {
  it("orders offers by type, then version, and installed packs by type then newest version", () => {
    const offers = [offer("advanced", 2), offer("basic", 3), offer("basic", 2), offer("medium", 1), offer("tiny", 1)];
    expect(sortCatalogOffers(offers).map((o) => `${o.model} ${o.version}`)).toEqual([
      "basic 2",
      "basic 3",
      "medium 1",
      "advanced 2",
      "tiny 1",
    ]);
    const installed = [pack("basic-2", "basic", "basic/2"), pack("basic-10", "basic", "basic/10"), pack("medium-1", "medium", "medium/1")];
    expect(sortInstalledModels(installed).map((p) => p.key)).toEqual(["basic-10", "basic-2", "medium-1"]);
  });

  it("leaves installed packs, valid or still validating, out of the catalog list", () => {
    const offers = [offer("basic", 3), offer("basic", 4), offer("medium", 1)];
    expect(offersNotInstalled(offers, ["basic-3", "medium-1"]).map((o) => o.version)).toEqual([4]);
  });

  it("names, sizes and keys", () => {
    expect(modelDisplayName("org/Example-7B-Instruct")).toBe("Example-7B");
    expect(modelDisplayName("Example-GGUF")).toBe("Example");
    expect(modelDisplayName("a/b/")).toBe("b");
    expect(modelDisplayName("x/Model-gguf")).toBe("Model");
    expect(formatPackLabel("basic", 3, "org/Example-7B-Instruct")).toBe("basic/3 – Example-7B");
    expect(formatGigabytes(1.25 * 1024 ** 3, "en")).toBe("1.3 GB");
    expect(formatGigabytes(2 * 1024 ** 3, "fr")).toBe("2 GB");
    expect(formatGigabytes(1.5 * 1024 ** 3, "de")).toBe("1,5 GB");
    expect(recommendedRamForType("medium")).toBe(16 * 1024 ** 3);
    expect(recommendedRamForType("huge")).toBeUndefined();
    expect(packKey("basic", 3)).toBe("basic-3");
    for (const [model, version] of [["Basic", 1], ["-basic", 1], ["basic", 0], ["basic", 1.5], ["a".repeat(65), 1]] as const) {
      expect(() => packKey(model, version)).toThrow("LOCAL_AI_CATALOG_TARGET_INVALID");
    }
  });

  it("checks the selection only while the assistant is enabled", () => {
    expect(isModelSelectionValid(false, undefined, [])).toBe(true);
    expect(isModelSelectionValid(true, undefined, ["basic-3"])).toBe(false);
    expect(isModelSelectionValid(true, "basic-2", ["basic-3"])).toBe(false);
    expect(isModelSelectionValid(true, "basic-3", ["basic-3"])).toBe(true);
  });

  it.each([
    [0.25, 60000, 180],
    [0.9, 9000, 1],
    [0, 1000, undefined],
    [1, 1000, undefined],
    [0.5, 0, undefined],
  ])("remaining time of progress %s after %s ms is %s s", (progress, elapsed, expected) => {
    expect(estimateRemainingSeconds(progress, elapsed)).toBe(expected);
  });

  it.each([
    ["AI_PACK_VERSION_BLOCKED", "versionBlocked"],
    ["LOCAL_AI_CATALOG_VERSION_REVOKED", "versionRevoked"],
    ["LOCAL_AI_CATALOG_HTTP_403", "catalogUnauthorized"],
    ["local_ai_catalog_unauthorized", "catalogUnauthorized"],
    ["LOCAL_AI_CATALOG_HTTP_404", "catalogModelMissing"],
    ["LOCAL_AI_CATALOG_HTTP_503", "catalogOffline"],
    ["LOCAL_AI_CATALOG_CACHE_MISS", "catalogOffline"],
    ["AI_PACK_DISK_SPACE_INSUFFICIENT", "diskInsufficient"],
    ["LOCAL_AI_CATALOG_TARGET_INVALID", "packageInvalid"],
    ["AI_PACK_HASH_MISMATCH", "packageInvalid"],
    ["LOCAL_AI_MANIFEST_INVALID", "packageInvalid"],
  ])("%s is shown as %s", (code, key) => {
    expect(localAiPackErrorKey(new Error(code), (k) => `<${k}>`)).toBe(`<${key}>`);
  });

  it("shows an uncovered code as it comes, without a leading Error:", () => {
    expect(localAiPackErrorKey("Error: AI_PACK_INSTALL_FAILED", (k) => k)).toBe("AI_PACK_INSTALL_FAILED");
    expect(localAiPackErrorKey(new Error("AI_PACK_DOWNLOAD_CANCELLED"), (k) => k)).toBe("AI_PACK_DOWNLOAD_CANCELLED");
    // HTTP 500 of another client is not the catalog's.
    expect(localAiPackErrorKey("AI_PACK_HTTP_500", (k) => k)).toBe("AI_PACK_HTTP_500");
  });
});
