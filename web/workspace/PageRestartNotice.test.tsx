// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import type { Locale } from "../i18n/locales";
import { PageRestartNotice, pageRestartedEvent, pageRestartFrom, pageRestartMessage, usePageRestart } from "./PageRestartNotice";

afterEach(cleanup);

// A host whose events the test hands over.
function fakeHost() {
  const handlers = new Map<string, (payload: unknown) => void>();
  return {
    isDesktopHost: () => true,
    listen: <T,>(event: string, handler: (payload: T) => void) => {
      handlers.set(event, handler as (payload: unknown) => void);
      return () => handlers.delete(event);
    },
    emit: (event: string, payload: unknown) => act(() => handlers.get(event)?.(payload)),
  };
}

function Harness({ host, locale }: { readonly host: ReturnType<typeof fakeHost>; readonly locale: Locale }) {
  const [restart, dismiss] = usePageRestart(host);
  return <PageRestartNotice locale={locale} restart={restart} onClose={dismiss} />;
}

describe("the message after the page's web process ended", () => {
  it.each([
    ["en", { reopened: true, skipped: false }, "The window's content stopped unexpectedly and was reloaded. Changes made since the last save are lost. The document was opened again as it was last saved."],
    ["en", { reopened: false, skipped: false }, "The window's content stopped unexpectedly and was reloaded. Changes made since the last save are lost."],
    [
      "de",
      { reopened: false, skipped: true },
      "Der Fensterinhalt wurde unerwartet beendet und neu geladen. Änderungen seit dem letzten Speichern sind verloren. Das Dokument wurde nicht wieder geöffnet, weil das Fenster kurz nach dem vorigen Neustart erneut beendet wurde. Sie können es über die zuletzt verwendeten Dateien wieder öffnen.",
    ],
  ] as const)("in %s for %j says what was lost and what became of the document", (locale, restart, text) => {
    expect(pageRestartMessage(locale, restart)).toBe(text);
  });

  it.each([
    [{ reopened: true, skipped: false }, { reopened: true, skipped: false }],
    [{ reopened: "yes", skipped: 1 }, { reopened: false, skipped: false }],
    [null, undefined],
    ["restarted", undefined],
    [[true, false], undefined],
  ])("reads the payload %j as %j", (payload, expected) => {
    expect(pageRestartFrom(payload)).toEqual(expected);
  });

  it("shows nothing until the host reports a restart, then the message in the interface's language until it is closed", () => {
    const host = fakeHost();
    render(<Harness host={host} locale="de" />);
    expect(screen.queryByRole("dialog")).toBeNull();
    host.emit(pageRestartedEvent, { reopened: true, skipped: false });
    const dialog = screen.getByRole("dialog");
    expect(dialog.textContent).toContain("Das Fenster wurde neu gestartet");
    expect(dialog.textContent).toContain("Änderungen seit dem letzten Speichern sind verloren.");
    expect(dialog.textContent).toContain("Das Dokument wurde im Stand des letzten Speicherns wieder geöffnet.");
    fireEvent.click(screen.getAllByRole("button", { name: /Schließen/ })[0]!);
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});
