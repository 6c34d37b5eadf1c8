// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { ModelSettings } from "../app/settings";

const client = vi.hoisted(() => ({
  getBackendAvailability: vi.fn(),
  calibrateGpuLayers: vi.fn(),
  getGpuCalibrationStatus: vi.fn(),
  cancelGpuCalibration: vi.fn(),
}));
vi.mock("./client", () => client);

import { LocalAiModelSettingsDialog } from "./LocalAiModelSettingsDialog";
import type { LocalAiInstalledModel } from "./packs";

const model: LocalAiInstalledModel = {
  key: "basic-3",
  name: "org/Example-GGUF",
  modelType: "basic",
  packVersion: "basic/3",
  size: 4 * 1024 ** 3,
  validationStatus: "valid",
};

beforeEach(() => {
  client.getBackendAvailability.mockResolvedValue([
    { backend: "cuda", availability: "unavailable", device: null },
    { backend: "vulkan", availability: "unavailable", device: null },
    { backend: "cpu", availability: "available", device: null },
  ]);
  client.getGpuCalibrationStatus.mockResolvedValue({ phase: "searching", progress: 0.14, currentGpuLayers: 499, running: true });
  client.cancelGpuCalibration.mockResolvedValue({ phase: "cancelled", progress: 0, running: false });
});
afterEach(() => {
  cleanup();
  vi.clearAllMocks();
});

async function open(settings: ModelSettings) {
  const onConfirm = vi.fn();
  const onCancel = vi.fn();
  render(<LocalAiModelSettingsDialog locale="en" model={model} settings={settings} onCancel={onCancel} onConfirm={onConfirm} />);
  await act(async () => {});
  return { onConfirm, onCancel };
}

describe("model settings dialog", () => {
  it("keeps an unavailable saved backend visible and leaves out the other unavailable one", async () => {
    await open({ gpuLayersMode: "custom", customGpuLayers: 20, backend: "vulkan" });
    expect(screen.getByRole("heading", { name: "Settings for Basic/3" })).toBeTruthy();
    const backend = screen.getByRole("combobox", { name: "Compute backend" });
    const options = within(backend).getAllByRole("option").map((option) => option.textContent);
    expect(options).toEqual(["Automatic (recommended)", "VULKAN — Unavailable", "CPU only"]);
    expect(screen.getByRole("button", { name: "Determine automatically" })).toHaveProperty("disabled", true);
  });

  it("a calibration to 35 switches to custom 35 and says so, without saving", async () => {
    client.getBackendAvailability.mockResolvedValue([
      { backend: "cuda", availability: "unknown", device: null },
      { backend: "vulkan", availability: "available", device: "Vulkan0" },
      { backend: "cpu", availability: "available", device: null },
    ]);
    let finish: (value: unknown) => void = () => undefined;
    client.calibrateGpuLayers.mockReturnValue(new Promise((resolve) => (finish = resolve)));
    const { onConfirm } = await open({ gpuLayersMode: "custom", customGpuLayers: 20 });
    expect(within(screen.getByRole("combobox", { name: "Compute backend" })).getByText("CUDA — Availability unconfirmed")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Determine automatically" }));
    await act(async () => {});
    expect(client.calibrateGpuLayers).toHaveBeenCalledWith("basic-3", "vulkan");
    const progress = screen.getByRole("progressbar", { name: "Determining a stable value" });
    expect(progress.getAttribute("aria-valuenow")).toBe("0");
    expect(screen.getByText("Currently testing ngl = 999")).toBeTruthy();
    expect(screen.getByRole("button", { name: "Apply" })).toHaveProperty("disabled", true);
    await act(async () => finish({ phase: "completed", progress: 1, currentGpuLayers: 35, resultGpuLayers: 35, running: false }));
    expect(screen.queryByRole("progressbar")).toBeNull();
    expect(screen.getByRole("status").textContent).toBe("Stable value found: ngl = 35.");
    expect((screen.getByRole("spinbutton", { name: "Layers on the GPU (ngl)" }) as HTMLInputElement).value).toBe("35");
    expect(onConfirm).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole("button", { name: "Apply" }));
    expect(onConfirm).toHaveBeenCalledWith(
      expect.objectContaining({ backend: "auto", gpuLayersMode: "custom", customGpuLayers: 35 }),
    );
  });

  it.each([
    ["AI_GPU_CALIBRATION_CANCELLED", null],
    ["AI_GPU_CALIBRATION_BUSY", "The automatic GPU layer calibration could not be completed. Your current setting was kept."],
  ])("a calibration failing with %s shows %s and keeps the setting", async (code, text) => {
    client.getBackendAvailability.mockResolvedValue([]);
    client.calibrateGpuLayers.mockRejectedValue(new Error(code));
    await open({ gpuLayersMode: "custom", customGpuLayers: 20 });
    fireEvent.click(screen.getByRole("button", { name: "Determine automatically" }));
    await act(async () => {});
    expect(screen.queryByRole("status")?.textContent ?? null).toBe(text);
    expect((screen.getByRole("spinbutton") as HTMLInputElement).value).toBe("20");
  });

  it("refuses a count outside 0..999", async () => {
    const { onConfirm } = await open({ gpuLayersMode: "custom", customGpuLayers: 20 });
    fireEvent.change(screen.getByRole("spinbutton"), { target: { value: "1000" } });
    expect(screen.getByRole("alert").textContent).toBe("Enter a whole number from 0 to 999.");
    expect(screen.getByRole("button", { name: "Apply" })).toHaveProperty("disabled", true);
    fireEvent.keyDown(document.body, { key: "Enter" });
    expect(onConfirm).not.toHaveBeenCalled();
  });
});
