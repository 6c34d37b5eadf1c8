// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { Locale } from "../i18n/locales";
import { supportedLocales } from "../i18n/locales";
import { FileOpenErrorDialog, containerErrorMessageKeys, fileOpenErrorDetail } from "./FileOpenErrorDialog";
import { newerVersionTexts, newerVersionTextsFor } from "./newerVersionTexts";

afterEach(cleanup);

function show(code: string | undefined, error = "raw failure", locale: string = "en") {
  const onUpdate = vi.fn();
  const onClose = vi.fn();
  render(<FileOpenErrorDialog locale={locale as Locale} fileName="Family.nestkeep" error={error} code={code} onUpdate={onUpdate} onClose={onClose} />);
  return { onUpdate, onClose };
}

describe("FileOpenErrorDialog", () => {
  it("shows the update variant for a file from a newer version", () => {
    const { onUpdate, onClose } = show("newer_version");
    const dialog = screen.getByRole("dialog", { name: "Nestkeep update required" });
    expect(dialog.className).toBe("asset-dialog compact-dialog file-newer-version-dialog");
    expect(dialog.closest(".dialog-backdrop")?.classList.contains("dialog-backdrop-top")).toBe(true);
    expect(screen.getByText("The file has not been changed.").className).toBe("file-newer-version-unchanged");
    const update = screen.getByRole("button", { name: "Check for updates" });
    expect(update.className).toBe("primary-action");
    expect(screen.getAllByRole("button", { name: "Close" })[1].className).toBe("");
    fireEvent.click(update);
    expect(onUpdate).toHaveBeenCalledTimes(1);
    expect(onClose).not.toHaveBeenCalled();
  });

  it.each([
    ["unsupported_version", "This Nestkeep format version is not supported by the application."],
    ["corrupt_archive", "The Nestkeep archive is damaged or unsupported."],
    ["unsafe_path", "The Nestkeep archive contains an unauthorized file path."],
    [undefined, "raw failure"],
    ["some_future_code", "raw failure"],
  ])("with code %s explains %j under the fixed sentence", (code, detail) => {
    show(code);
    expect(screen.getByRole("dialog", { name: "Unable to open this file" })).toBeDefined();
    expect(screen.getByText("Family.nestkeep").tagName).toBe("STRONG");
    expect(screen.getByText("Opening was cancelled because the file is not a valid Nestkeep portfolio.")).toBeDefined();
    expect(screen.getByText(detail).className).toBe("field-error");
    expect(screen.getAllByRole("button", { name: "Close" })[1].className).toBe("primary-action");
  });

  it("closes on Escape and on Enter from any target", () => {
    const { onClose } = show("corrupt_archive");
    fireEvent.keyDown(document.body, { key: "Enter" });
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(onClose).toHaveBeenCalledTimes(2);
  });

  it("reads the English newer-version texts for an unknown locale, and has a row for every locale", () => {
    show("newer_version", "", "xx");
    expect(screen.getByRole("dialog", { name: "Nestkeep update required" })).toBeDefined();
    expect(newerVersionTextsFor("__proto__")).toBe(newerVersionTexts.en);
    for (const locale of supportedLocales) {
      expect(newerVersionTexts[locale].title).not.toBe("");
      if (locale !== "en") expect(newerVersionTexts[locale].message).not.toBe(newerVersionTexts.en.message);
    }
  });

  it("never resolves a code through an inherited name", () => {
    expect(containerErrorMessageKeys.toString).toBeUndefined();
    expect(fileOpenErrorDetail("en", "raw", "toString")).toBe("raw");
    expect(fileOpenErrorDetail("fr", "raw", "missing_manifest")).not.toBe("raw");
  });
});
