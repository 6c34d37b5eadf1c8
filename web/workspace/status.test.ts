// The status line's text in the language of the moment: outcomes kept as
// message keys, back-end codes shown as their catalogue sentence.
import { describe, expect, it } from "vitest";
import { statusLabel } from "./status";

describe("statusLabel", () => {
  it.each([
    [{ kind: "notice", key: "assets.refreshPartial" }, "en", "Partial refresh: some services did not respond. Previous values were retained for the affected data."],
    [{ kind: "notice", key: "assets.refreshPartial" }, "fr", "Actualisation partielle : certains services n’ont pas répondu. Les valeurs précédentes ont été conservées pour les données concernées."],
    [{ kind: "notice", key: "assets.refreshDone" }, "de", "Werte aktualisiert"],
    [{ kind: "error", text: "mcp_request_expired" }, "en", "The assistant's request expired before its answer was ready."],
    [{ kind: "error", text: "mcp_request_expired" }, "fr", "La requête de l’assistant a expiré avant que sa réponse ne soit prête."],
    [{ kind: "error", text: "mcp_request_expired" }, "de", "Die Anfrage des Assistenten ist abgelaufen, bevor die Antwort bereit war."],
    [{ kind: "error", text: "The file is locked" }, "fr", "The file is locked"],
    [{ kind: "error", text: "toString" }, "en", "toString"],
  ] as const)("%j in %s reads %s", (status, locale, expected) => {
    expect(statusLabel(status, locale)).toBe(expected);
  });
});
