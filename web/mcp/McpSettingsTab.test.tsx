// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { defaultMcpSettings, type McpNativeConfig } from "../app/settings";
import type { McpServerStatus } from "../bridge/mcpTypes";
import { McpSettingsTab, type McpSettingsTabProps } from "./McpSettingsTab";

afterEach(cleanup);

const stopped: McpServerStatus = { available: true, running: false, endpoint: null, port: null, supportedProtocolVersion: "2026-07-28", activeClients: [], errorCode: null };
const running: McpServerStatus = {
  ...stopped,
  running: true,
  endpoint: "http://127.0.0.1:47001/mcp",
  port: 47001,
  activeClients: [{ id: "Claude:1.0", name: "Claude", version: "1.0", lastSeenAtMs: Date.UTC(2026, 0, 15, 9, 30), requestCount: 12 }],
};

function renderTab(overrides: Partial<McpSettingsTabProps> = {}) {
  const props: McpSettingsTabProps = {
    locale: "en",
    settings: defaultMcpSettings(),
    status: stopped,
    onApply: vi.fn(async (settings: McpNativeConfig) => ({ settings, status: running })),
    onStop: vi.fn(async () => undefined),
    onCopy: vi.fn(async () => undefined),
    onRenew: vi.fn(async () => undefined),
    onRevoke: vi.fn(async () => undefined),
    ...overrides,
  };
  render(<McpSettingsTab {...props} />);
  return props;
}

describe("MCP settings tab", () => {
  it("start is disabled while off and unchanged; ticking enabled offers to apply and start", async () => {
    const props = renderTab();
    const start = screen.getByRole("button", { name: "Start server" });
    expect(start).toHaveProperty("disabled", true);
    fireEvent.click(screen.getByLabelText("Enable external MCP access"));
    const apply = screen.getByRole("button", { name: "Apply and start" });
    expect(apply).toHaveProperty("disabled", false);
    await act(async () => fireEvent.click(apply));
    expect(props.onApply).toHaveBeenCalledWith({ ...defaultMcpSettings(), enabled: true });
  });

  it("reports a start that stored the settings but did not run", async () => {
    renderTab({ onApply: async (settings) => ({ settings, status: { ...stopped, errorCode: "port_in_use" } }) });
    fireEvent.click(screen.getByLabelText("Enable external MCP access"));
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Apply and start" })));
    expect(screen.getByRole("alert").textContent).toBe(
      "The settings were saved, but the MCP server could not be started. Check the configuration and try again.",
    );
  });

  it.each([
    ["12", 7],
    ["0", 1],
    ["5", 5],
  ])("retention %s days is stored as %i", (typed, stored) => {
    const drafts: McpNativeConfig[] = [];
    renderTab({ settings: { ...defaultMcpSettings(), logging: "metadata" }, onDraftChange: (draft) => drafts.push(draft) });
    fireEvent.change(screen.getByLabelText(/Log retention/), { target: { value: typed } });
    expect(drafts.at(-1)?.logRetentionDays).toBe(stored);
  });

  it("disconnecting needs a client and a confirmation, then says so", async () => {
    renderTab();
    expect(screen.getByRole("button", { name: "Disconnect all assistants" })).toHaveProperty("disabled", true);
    cleanup();
    const props = renderTab({ status: running, settings: { ...defaultMcpSettings(), enabled: true } });
    expect(screen.getByText("Claude")).toBeTruthy();
    expect(screen.getByText(/12 requests/)).toBeTruthy();
    expect(screen.getByText("http://127.0.0.1:47001/mcp")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Disconnect all assistants" }));
    const dialog = screen.getByRole("dialog", { name: "Disconnect all assistants" });
    expect(props.onRevoke).not.toHaveBeenCalled();
    await act(async () => fireEvent.click(dialog.querySelector(".goal-delete-action") as HTMLElement));
    expect(props.onRevoke).toHaveBeenCalledTimes(1);
    expect(screen.getByRole("alert").textContent).toBe(
      "Current connections will be closed. Assistants can reconnect with their existing configuration.",
    );
  });

  it("copy is offered only while running and announces success without an alert", async () => {
    const props = renderTab({ status: running, settings: { ...defaultMcpSettings(), enabled: true } });
    const copy = screen.getByRole("button", { name: "Copy the complete secret MCP configuration" });
    await act(async () => fireEvent.click(copy));
    expect(props.onCopy).toHaveBeenCalled();
    expect(copy.textContent).toContain("Configuration copied");
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it("a failed action shows the generic error", async () => {
    renderTab({ status: running, settings: { ...defaultMcpSettings(), enabled: true }, onStop: async () => Promise.reject("mcp_state_unavailable") });
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Stop server" })));
    expect(screen.getByRole("alert").textContent).toBe("The MCP action could not be completed.");
  });
});

describe("a connected client's request count", () => {
  it.each([
    ["en", 1, "1 request"],
    ["en", 2, "2 requests"],
    ["fr", 1, "1 requête"],
    ["de", 1, "1 Anfrage"],
    ["de", 3, "3 Anfragen"],
    ["pl", 5, "Żądania: 5"],
  ] as const)("%s with %i reads %s", (locale, requestCount, expected) => {
    const client = { ...running.activeClients[0]!, requestCount };
    renderTab({ locale, status: { ...running, activeClients: [client] }, settings: { ...defaultMcpSettings(), enabled: true } });
    const line = screen.getByText("Claude").closest("li");
    expect(line?.textContent?.endsWith(expected)).toBe(true);
  });
});

describe("the connected clients", () => {
  const clients = (count: number) =>
    Array.from({ length: count }, (_, index) => ({ ...running.activeClients[0]!, id: `Client ${index}:1.0`, name: `Client ${index}` }));
  const listed = () => [...document.querySelectorAll(".mcp-client-list li")].map((line) => line.querySelector("strong")?.textContent);

  it("a few are listed whole", () => {
    renderTab({ status: { ...running, activeClients: clients(5) } });
    expect(listed()).toEqual(clients(5).map((client) => client.name));
  });

  it("a long registry lists only the clients on screen, from the first, and counts them all in its heading", () => {
    renderTab({ status: { ...running, activeClients: clients(1_000) } });
    const shown = listed();
    expect(shown.length).toBeGreaterThan(0);
    expect(shown.length).toBeLessThan(100);
    expect(shown).toEqual(clients(shown.length).map((client) => client.name));
    expect(screen.getByRole("heading", { name: /\(1,000\)$/ })).toBeTruthy();
  });
});
