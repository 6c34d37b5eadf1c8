import { describe, expect, it } from "vitest";
import { createSupport, createVoreviDocument } from "../document/factories";
import type { VoreviDocument } from "../document/types";
import { supportedLocales } from "../i18n/locales";
import { mcpToolCatalog } from "../mcp/catalogue";
import { describeProposedWrite, toolActionName, toolStepLabel } from "./toolLabels";

const writeTools = mcpToolCatalog.filter((tool) => tool.permission === "write" || tool.permission === "destructive");

describe("tool step labels", () => {
  it("covers the whole tool contract", () => {
    expect(mcpToolCatalog.length).toBeGreaterThanOrEqual(77);
  });

  it.each(supportedLocales)("%s names every tool of the contract without its identifier", (locale) => {
    const shown = mcpToolCatalog.flatMap((tool) => {
      const labels = [toolStepLabel(locale, tool.name)];
      if (tool.permission === "write" || tool.permission === "destructive") labels.push(toolActionName(locale, tool.name));
      return labels.filter((label) => label.trim() === "" || label.includes(tool.name) || /[a-z]_[a-z]/.test(label)).map((label) => `${tool.name}: ${label}`);
    });
    expect(shown).toEqual([]);
  });

  it.each(supportedLocales)("%s gives different tools different labels", (locale) => {
    const labels = mcpToolCatalog.map((tool) => toolStepLabel(locale, tool.name));
    expect(new Set(labels).size).toBe(labels.length);
    const actions = writeTools.map((tool) => toolActionName(locale, tool.name));
    expect(new Set(actions).size).toBe(actions.length);
  });

  it.each([
    ["en", "create_owner", "Creating the owner", "Create owner"],
    ["de", "create_owner", "Ein Eigentümer wird angelegt", "Eigentümer anlegen"],
    ["nl", "delete_asset", "Bezitting verwijderen", "Bezitting verwijderen"],
    ["lt", "update_support", "Sąskaitos keitimas", "Sąskaitos keitimas"],
    ["pl", "get_mcp_status", "Sprawdzanie uprawnień asystenta", "Sprawdzanie uprawnień asystenta"],
    ["sv", "record_balance_operation", "Registrerar en insättning eller ett uttag", "Registrera en insättning eller ett uttag"],
  ] as const)("%s %s reads %j and its change %j", (locale, tool, label, action) => {
    expect(toolStepLabel(locale, tool)).toBe(label);
    expect(toolActionName(locale, tool)).toBe(action);
  });
});

describe("describeProposedWrite", () => {
  const document: VoreviDocument = {
    ...createVoreviDocument("en"),
    supports: [{ ...createSupport("EUR"), id: "s1", name: "Livret familial" }],
  };

  it.each([
    ["de", "create_owner", { values: { name: "Priya" } }, "Eigentümer anlegen: Priya", "Portfolio"],
    ["fr", "create_owner", { values: { name: "Priya" } }, "Création du propriétaire\u00a0: Priya", "Portefeuille"],
    ["en", "update_support", { id: "s1", values: { name: "Family savings" } }, "Update support", "Livret familial"],
    ["pl", "delete_support", { id: "s1", confirmationToken: "t" }, "Usunięcie rachunku", "Livret familial"],
    // An identifier the document does not hold is never shown: the portfolio's word stands for it.
    ["it", "update_asset", { id: "0d9f-unknown", values: {} }, "Modifica dell’attività", "Portafoglio"],
    ["en", "update_portfolio_properties", { values: { name: "Home" } }, "Update portfolio properties", "Portfolio"],
  ] as const)("%s %s shows %j on %j", (locale, tool, args, summary, target) => {
    expect(describeProposedWrite(locale, tool, args, document)).toEqual({ summary, target });
  });
});
