// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ApplicationSettingsDialog, type ApplicationSettingsDialogProps } from "./ApplicationSettingsDialog";
import { defaultLocalAiSettings, defaultMcpSettings } from "./settings";
import type { LocalAiSettingsTabProps, LocalAiSettingsTabSlot } from "./settingsTabs";

afterEach(cleanup);

function FakeLocalAiTab({ settings, onChange, message }: LocalAiSettingsTabProps) {
  return (
    <div>
      <label>
        <input type="checkbox" checked={settings.enabled} onChange={(event) => onChange({ ...settings, enabled: event.target.checked })} />
        Enable local AI
      </label>
      <button type="button" data-settings-pack-chooser="true">
        Choose a pack
      </button>
      {message ? <p role="alert">{message}</p> : null}
    </div>
  );
}

function slot(valid: boolean): LocalAiSettingsTabSlot {
  return {
    label: () => "Local AI",
    component: FakeLocalAiTab,
    isSelectionValid: async () => valid,
    modelRequired: () => ({ title: "AI model required", message: "Select or add a model before enabling the AI assistant." }),
    errorText: (_locale, error) => (String(error).includes("PACK_MISSING") ? "The pack is missing." : undefined),
  };
}

function open(props: Partial<ApplicationSettingsDialogProps> = {}) {
  const onSave = vi.fn(async () => undefined);
  const onCancel = vi.fn();
  render(
    <ApplicationSettingsDialog
      locale="en"
      canProtectAppPreview={false}
      canUseLocalAiAgent
      canHostLocalMcpServer={false}
      protectAppPreview={false}
      localAiSettings={defaultLocalAiSettings()}
      mcpSettings={defaultMcpSettings()}
      mcpStatus={{ running: false, activeClients: [] } as never}
      onCopyMcpConfiguration={async () => undefined}
      onRenewMcpToken={async () => undefined}
      onRevokeMcpConnections={async () => undefined}
      onApplyMcpSettings={async (settings) => ({ settings, status: { running: true } as never })}
      onStopMcpServer={async () => undefined}
      onCancel={onCancel}
      onSave={onSave}
      localAiTab={slot(true)}
      {...props}
    />,
  );
  return { onSave, onCancel };
}

describe("application settings dialog", () => {
  it("opens on the local AI tab when asked and the profile allows it; never on external AI", () => {
    open({ initialTab: "local-ai" });
    expect(screen.getByRole("tab", { name: "Local AI" }).getAttribute("aria-selected")).toBe("true");
    cleanup();
    open({ initialTab: "local-ai", canUseLocalAiAgent: false });
    expect(screen.queryByRole("tab", { name: "Local AI" })).toBeNull();
    expect(screen.getByRole("tab", { name: "General" }).getAttribute("aria-selected")).toBe("true");
    cleanup();
    open({ initialTab: "external-ai", canHostLocalMcpServer: true });
    expect(screen.getByRole("tab", { name: "General" }).getAttribute("aria-selected")).toBe("true");
  });

  it("refuses to apply local AI without a valid pack: the notice, nothing saved, then the pack chooser has the focus", async () => {
    const { onSave } = open({ initialTab: "local-ai", localAiTab: slot(false) });
    fireEvent.click(screen.getByLabelText("Enable local AI"));
    fireEvent.click(screen.getByRole("button", { name: "Apply" }));
    const notice = await screen.findByRole("dialog", { name: "AI model required" });
    expect(notice).toBeTruthy();
    expect(onSave).not.toHaveBeenCalled();
    // The notice is the top of the keyboard stack: Escape closes it, not the settings dialog.
    await act(async () => {
      await new Promise((resolve) => setTimeout(resolve, 0));
    });
    fireEvent.keyDown(document, { key: "Escape" });
    await waitFor(() => expect(screen.queryByRole("dialog", { name: "AI model required" })).toBeNull());
    expect(screen.getByRole("dialog", { name: /Settings/ })).toBeTruthy();
    await waitFor(() => expect(document.activeElement?.textContent).toBe("Choose a pack"));
  });

  it("a failed apply shows its text in the local AI tab and keeps the pending values", async () => {
    const onSave = vi.fn(async () => {
      throw new Error("PACK_MISSING");
    });
    open({ onSave });
    fireEvent.change(screen.getByRole("combobox", { name: "Language" }), { target: { value: "de" } });
    await act(async () => {
      fireEvent.click(screen.getByRole("button", { name: "Apply" }));
    });
    expect(await screen.findByRole("alert")).toHaveProperty("textContent", "The pack is missing.");
    expect(screen.getByRole("tab", { name: "Local AI" }).getAttribute("aria-selected")).toBe("true");
    fireEvent.click(screen.getByRole("tab", { name: "General" }));
    expect((screen.getByRole("combobox", { name: "Language" }) as HTMLSelectElement).value).toBe("de");
    expect(onSave).toHaveBeenCalledWith(expect.objectContaining({ locale: "de" }));
  });

  it("keeps the texts in the current language until Apply and shows the preview protection only where the profile has it", () => {
    open({ canProtectAppPreview: true });
    fireEvent.change(screen.getByRole("combobox", { name: "Language" }), { target: { value: "fr" } });
    expect(screen.getByRole("button", { name: "Apply" })).toBeTruthy();
    expect(screen.getByLabelText(/Protect the app preview/)).toBeTruthy();
    cleanup();
    open();
    expect(screen.queryByLabelText(/Protect the app preview/)).toBeNull();
  });
});
