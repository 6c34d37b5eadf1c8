import { describe, expect, it } from "vitest";
import { propertiesTexts } from "../assets/localTexts";
import { supportedLocales } from "../i18n/locales";
import { localAiMessages } from "../local-ai/messages";
import { mcpMessage } from "./messages";

describe("mcpMessage", () => {
  it("names the external-AI tab and the local AI the same way wherever they appear, in every locale", () => {
    for (const locale of supportedLocales) {
      const external = mcpMessage(locale, "tabLabel");
      const names = {
        external: [external, mcpMessage(locale, "mcpGroup"), propertiesTexts[locale].externalPermissionsTitle, localAiMessages[locale].externalTab],
        local: [mcpMessage(locale, "localGroup"), propertiesTexts[locale].localPermissionsTitle, localAiMessages[locale].localTab],
      };
      expect(new Set(names.external), locale).toEqual(new Set([external]));
      expect(new Set(names.local), locale).toEqual(new Set([names.local[0]]));
    }
    expect(mcpMessage("de", "tabLabel")).toBe("Externe KI (MCP)");
    expect(mcpMessage("pl", "tabLabel")).toBe("Zewnętrzna AI (MCP)");
  });

  it("fills placeholders and leaves unknown ones as written", () => {
    expect(mcpMessage("de", "requests", { count: "3" })).toBe("3 Anfragen");
    expect(mcpMessage("pl", "requests", { count: "3" })).toBe("Żądania: 3");
    expect(mcpMessage("en", "requests", { count: 1 })).toBe("1 request");
  });
});
