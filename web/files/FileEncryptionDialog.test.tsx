// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { FileEncryptionDialog, fileEncryptionValidation, type FileEncryptionMode } from "./FileEncryptionDialog";

afterEach(cleanup);

describe("fileEncryptionValidation", () => {
  const values = { currentPassword: "old", newPassword: "new", confirmation: "new", acknowledged: true };
  it.each([
    ["unlock", { currentPassword: "" }, "file.encryption.passwordRequired"],
    ["unlock", { newPassword: "", confirmation: "x", acknowledged: false }, undefined],
    ["enable", { currentPassword: "" }, undefined],
    ["enable", { newPassword: "" }, "file.encryption.passwordRequired"],
    ["enable", { confirmation: "New" }, "file.encryption.passwordMismatch"],
    ["enable", { acknowledged: false }, "file.encryption.acknowledgementRequired"],
    ["change", { currentPassword: "", confirmation: "other", acknowledged: false }, "file.encryption.passwordRequired"],
    ["change", { confirmation: "other", acknowledged: false }, "file.encryption.passwordMismatch"],
    ["disable", { newPassword: "", acknowledged: false }, undefined],
    ["disable", { currentPassword: "   " }, undefined],
  ] as const)("%s with %j fails with %s", (mode, change, expected) => {
    expect(fileEncryptionValidation(mode, { ...values, ...change })).toBe(expected);
  });
});

function show(mode: FileEncryptionMode, props: { busy?: boolean; error?: string } = {}) {
  const onSubmit = vi.fn();
  const onCancel = vi.fn();
  const view = render(<FileEncryptionDialog locale="en" mode={mode} fileName="Family.nestkeep" onSubmit={onSubmit} onCancel={onCancel} {...props} />);
  const rerender = (next: { busy?: boolean; error?: string }) =>
    view.rerender(<FileEncryptionDialog locale="en" mode={mode} fileName="Family.nestkeep" onSubmit={onSubmit} onCancel={onCancel} {...next} />);
  return { onSubmit, onCancel, rerender };
}

const field = (label: string) => screen.getByLabelText(label) as HTMLInputElement;
const type = (label: string, text: string) => fireEvent.change(field(label), { target: { value: text } });
const alertText = () => screen.getByRole("alert").textContent;

describe("FileEncryptionDialog", () => {
  it.each([
    ["unlock", "Unlock portfolio", ["Password"], "Unlock"],
    ["enable", "Encrypt file", ["New password", "Confirm password"], "Encrypt file"],
    ["change", "Change password", ["Current password", "New password", "Confirm password"], "Change password"],
    ["disable", "Remove encryption", ["Current password"], "Remove encryption"],
  ] as const)("in %s mode is titled %j and asks for %j", (mode, title, labels, action) => {
    show(mode);
    const dialog = screen.getByRole("dialog", { name: title });
    expect(dialog.className).toBe("asset-dialog compact-dialog file-encryption-dialog");
    const inputs = Array.from(dialog.querySelectorAll("input[type=password]"));
    expect(inputs.map((input) => (input as HTMLInputElement).labels?.[0]?.textContent)).toEqual(labels);
    expect(document.activeElement).toBe(inputs[0]);
    expect(screen.getByRole("button", { name: action }).className).toBe("primary-action");
    expect(screen.queryByRole("note") !== null).toBe(mode === "enable" || mode === "change");
    expect(screen.queryByText("The portfolio will be saved as an unencrypted Nestkeep file.") !== null).toBe(mode === "disable");
  });

  it("names the file in the unlock hint and submits only the current password", () => {
    const { onSubmit } = show("unlock");
    expect(screen.getByText("Enter the password to open Family.nestkeep.")).toBeDefined();
    type("Password", "   ");
    fireEvent.keyDown(field("Password"), { key: "Enter" });
    expect(onSubmit).toHaveBeenCalledWith({ currentPassword: "   " });
  });

  it("asks for the acknowledgement before a new password is set, then submits from Enter in the confirmation", () => {
    const { onSubmit } = show("enable");
    type("New password", "s3cret");
    type("Confirm password", "s3cret");
    fireEvent.click(screen.getByRole("button", { name: "Encrypt file" }));
    expect(alertText()).toBe("Confirm that you understand the consequence of losing the password.");
    expect(onSubmit).not.toHaveBeenCalled();
    fireEvent.click(screen.getByLabelText("I understand that losing this password makes the file permanently unusable."));
    expect(alertText()).toBe("");
    fireEvent.keyDown(field("Confirm password"), { key: "Enter" });
    expect(onSubmit).toHaveBeenCalledWith({ newPassword: "s3cret" });
  });

  it("reports an empty current password first even when the new passwords match", () => {
    const { onSubmit } = show("change");
    type("New password", "a");
    type("Confirm password", "a");
    fireEvent.click(screen.getByRole("checkbox"));
    fireEvent.click(screen.getByRole("button", { name: "Change password" }));
    expect(alertText()).toBe("Enter the required password.");
    type("Current password", "old");
    expect(alertText()).toBe("");
    fireEvent.click(screen.getByRole("button", { name: "Change password" }));
    expect(onSubmit).toHaveBeenCalledWith({ currentPassword: "old", newPassword: "a" });
  });

  it("does nothing while busy and reads Processing...", () => {
    const { onSubmit, onCancel, rerender } = show("unlock");
    type("Password", "pw");
    rerender({ busy: true });
    const primary = screen.getByRole("button", { name: "Processing..." });
    expect(primary.hasAttribute("disabled")).toBe(true);
    expect(field("Password").disabled).toBe(true);
    expect(screen.getByRole("button", { name: "Cancel" }).hasAttribute("disabled")).toBe(true);
    expect(screen.getByRole("button", { name: "Close" }).hasAttribute("disabled")).toBe(true);
    fireEvent.keyDown(document.body, { key: "Enter" });
    fireEvent.keyDown(field("Password"), { key: "Enter" });
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(onSubmit).not.toHaveBeenCalled();
    expect(onCancel).not.toHaveBeenCalled();
  });

  it("shows the workspace's error over passing fields, keeps it while editing, and keeps the typed values", () => {
    const { rerender } = show("unlock");
    type("Password", "wrong");
    rerender({ error: "The file cannot be decrypted with this password or is damaged." });
    expect(alertText()).toBe("The file cannot be decrypted with this password or is damaged.");
    type("Password", "wrong2");
    expect(alertText()).toBe("The file cannot be decrypted with this password or is damaged.");
    expect(field("Password").value).toBe("wrong2");
    expect(field("Password").getAttribute("autocomplete")).toBe("current-password");
  });

  it("cancels from the header, the Cancel button and Escape", () => {
    const { onCancel } = show("disable");
    fireEvent.click(screen.getByRole("button", { name: "Close" }));
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(onCancel).toHaveBeenCalledTimes(3);
  });

  it("keeps the password out of the markup's attributes", () => {
    show("enable");
    type("New password", "hunter2-secret");
    expect(document.body.innerHTML).not.toContain("hunter2-secret");
  });
});
