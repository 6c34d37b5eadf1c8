// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { defaultLocalAiSettings, type LocalAiSettings } from "../app/settings";

const client = vi.hoisted(() => ({
  absentStatus: { phase: "absent", engineRunning: false },
  getLocalAiStatus: vi.fn(),
  getLocalAiCatalog: vi.fn(),
  getHardwareRecommendation: vi.fn(),
  listInstalledLocalModels: vi.fn(),
  validateLocalModel: vi.fn(),
  checkLocalAiDiskSpace: vi.fn(),
  downloadLocalModel: vi.fn(),
  cancelLocalModelDownload: vi.fn(),
  installLocalModel: vi.fn(),
  uninstallLocalModel: vi.fn(),
  getBackendAvailability: vi.fn(),
  calibrateGpuLayers: vi.fn(),
  getGpuCalibrationStatus: vi.fn(),
  cancelGpuCalibration: vi.fn(),
}));
vi.mock("./client", () => client);

import { LocalAiSettingsTab } from "./LocalAiSettingsTab";

const gib = 1024 ** 3;
const installed = (key: string, validationStatus = "valid") => {
  const [model, version] = [key.slice(0, key.lastIndexOf("-")), key.slice(key.lastIndexOf("-") + 1)];
  return { key, name: "org/Example-7B-Instruct-GGUF", modelType: model, packVersion: `${model}/${version}`, size: 4.2 * gib, recommendedRamBytes: 8 * gib, validationStatus };
};
const offer = (model: string, version: number) => ({
  model,
  version,
  name: model,
  downloadSize: 3 * gib,
  requiredDiskSpace: 5.5 * gib,
  modelId: "org/Example-7B-Instruct",
  quantization: "Q4_K_M",
  license: "Apache-2.0",
});

beforeEach(() => {
  client.getLocalAiStatus.mockResolvedValue({ phase: "installed", engineRunning: false });
  client.getLocalAiCatalog.mockResolvedValue([offer("basic", 3), offer("medium", 1), offer("basic", 4)]);
  client.getHardwareRecommendation.mockResolvedValue({ modelType: "medium", cpuLikely: true });
  client.listInstalledLocalModels.mockResolvedValue([installed("basic-3"), installed("medium-1", "validating")]);
  client.validateLocalModel.mockResolvedValue(installed("medium-1"));
  client.uninstallLocalModel.mockResolvedValue({ phase: "absent", engineRunning: false });
});
afterEach(() => {
  cleanup();
  vi.clearAllMocks();
});

async function renderTab(initial: Partial<LocalAiSettings> = {}) {
  let settings: LocalAiSettings = { ...defaultLocalAiSettings(), enabled: true, selectedModelKey: "basic-3", ...initial };
  const onChange = vi.fn((next: LocalAiSettings) => {
    settings = next;
    view.rerender(<LocalAiSettingsTab locale="en" settings={settings} onChange={onChange} />);
  });
  const view = render(<LocalAiSettingsTab locale="en" settings={settings} onChange={onChange} />);
  await act(async () => {});
  return { onChange, current: () => settings };
}

describe("local AI settings tab", () => {
  it("lists the installed packs, validates the pending one, and recommends a tier", async () => {
    await renderTab();
    expect(client.validateLocalModel).toHaveBeenCalledWith("medium-1");
    expect(screen.getByText(/we recommend a Medium model\. The model will very likely run on the CPU/)).toBeTruthy();
    const picker = screen.getByRole("combobox", { name: "Choose the local AI model to use:" });
    expect(picker.textContent).toContain("Basic/3 – Example-7B-Instruct");
    expect(picker.textContent).toContain("4.2 GB · Recommended RAM : 8 GB");
  });

  it("offers only packs that are not installed, and a shortage of disk space starts nothing", async () => {
    client.checkLocalAiDiskSpace.mockResolvedValue({ requiredBytes: 5.5 * gib, availableBytes: 1.25 * gib, sufficient: false });
    await renderTab();
    fireEvent.click(screen.getByRole("button", { name: "Add a model" }));
    await act(async () => {});
    const dialog = screen.getByRole("dialog", { name: "Available models" });
    const cards = within(dialog).getAllByRole("listitem");
    expect(cards.map((card) => card.querySelector("strong")?.textContent)).toEqual(["basic/4 – Example-7B"]);
    expect(cards[0]!.textContent).toContain("3 GB · Recommended RAM : 8 GB");
    fireEvent.click(within(dialog).getByRole("button", { name: "Download" }));
    await act(async () => {});
    expect(client.downloadLocalModel).not.toHaveBeenCalled();
    expect(screen.getByRole("dialog", { name: "Not enough disk space" }).textContent).toContain(
      "Required space: 5.5 GB. Available space: 1.3 GB.",
    );
  });

  it("an installed pack that is not listed valid afterwards is reported as a failed installation", async () => {
    client.checkLocalAiDiskSpace.mockResolvedValue({ requiredBytes: 1, availableBytes: 10 * gib, sufficient: true });
    client.downloadLocalModel.mockResolvedValue({ phase: "downloading", progress: 1, engineRunning: false });
    client.installLocalModel.mockResolvedValue({ phase: "installed", engineRunning: false });
    const { current } = await renderTab();
    fireEvent.click(screen.getByRole("button", { name: "Add a model" }));
    await act(async () => {});
    client.listInstalledLocalModels.mockResolvedValue([installed("basic-3"), installed("basic-4", "validating")]);
    fireEvent.click(within(screen.getByRole("dialog")).getByRole("button", { name: "Download" }));
    await act(async () => {});
    expect(client.downloadLocalModel).toHaveBeenCalledWith("basic", 4);
    expect(within(screen.getByRole("dialog")).getByRole("alert").textContent).toBe("AI_PACK_INSTALL_FAILED");
    expect(current().selectedModelKey).toBe("basic-3");
  });

  it("deleting the selected pack clears the selection", async () => {
    const { current } = await renderTab();
    fireEvent.click(screen.getByRole("button", { name: "Delete model" }));
    expect(screen.getByRole("dialog").textContent).toContain("Delete Example-7B-Instruct and its local files (4.2 GB)?");
    client.listInstalledLocalModels.mockResolvedValue([installed("medium-1")]);
    fireEvent.click(within(screen.getByRole("dialog")).getByRole("button", { name: "Delete model" }));
    await act(async () => {});
    expect(client.uninstallLocalModel).toHaveBeenCalledWith("basic", 3);
    expect(current().selectedModelKey).toBeUndefined();
  });

  it("a pack still being verified cannot be chosen", async () => {
    client.validateLocalModel.mockReturnValue(new Promise(() => undefined));
    const { onChange } = await renderTab();
    const picker = screen.getByRole("combobox", { name: "Choose the local AI model to use:" });
    fireEvent.click(picker);
    const options = within(screen.getByRole("listbox")).getAllByRole("option");
    expect(options.map((option) => option.hasAttribute("disabled"))).toEqual([false, true]);
    expect(options[1]!.textContent).toContain("Verification in progress...");
    fireEvent.click(options[1]!);
    fireEvent.keyDown(picker, { key: "ArrowDown" });
    fireEvent.keyDown(picker, { key: "Enter" });
    expect(onChange).not.toHaveBeenCalledWith(expect.objectContaining({ selectedModelKey: "medium-1" }));
  });
});
