import { describe, expect, it, vi } from "vitest";
import { defaultLocalAiSettings } from "../app/settings";

const client = vi.hoisted(() => ({ listInstalledLocalModels: vi.fn() }));
vi.mock("./client", () => client);

import { localAiSettingsTabSlot } from "./settingsTabSlot";

describe("the settings dialog's local-AI slot", () => {
  it("allows an enabled block only with a selected pack that is installed and valid", async () => {
    client.listInstalledLocalModels.mockResolvedValue([
      { key: "basic-3", validationStatus: "valid" },
      { key: "medium-1", validationStatus: "validating" },
    ]);
    const block = defaultLocalAiSettings();
    expect(await localAiSettingsTabSlot.isSelectionValid({ ...block, enabled: false })).toBe(true);
    expect(await localAiSettingsTabSlot.isSelectionValid({ ...block, enabled: true })).toBe(false);
    expect(await localAiSettingsTabSlot.isSelectionValid({ ...block, enabled: true, selectedModelKey: "medium-1" })).toBe(false);
    expect(await localAiSettingsTabSlot.isSelectionValid({ ...block, enabled: true, selectedModelKey: "basic-3" })).toBe(true);
  });

  it("names the tab, the notice and a failed save's text from the local-AI catalogue", () => {
    expect(localAiSettingsTabSlot.label("de")).toBe("Lokale KI");
    expect(localAiSettingsTabSlot.modelRequired("en")).toEqual({
      title: "AI model required",
      message: "Select or add a model before enabling the AI assistant.",
    });
    expect(localAiSettingsTabSlot.errorText("en", new Error("LOCAL_AI_CATALOG_HTTP_503"))).toBe(
      "The Vantor Local AI catalog is temporarily unreachable.",
    );
  });
});
