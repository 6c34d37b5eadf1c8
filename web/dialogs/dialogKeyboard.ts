// Escape and Enter for dialogs. One ordered stack for the whole page holds a
// token per open dialog; only the last (the most recently opened) reacts, so
// one key press never closes or confirms two dialogs.

import { useEffect, useLayoutEffect, useRef } from "react";
import { focusRefusedNumberEntryNear } from "./numberEntryGuard";

export type DialogToken = object;

const dialogKeyboardStack: DialogToken[] = [];

export function pushDialogToken(token: DialogToken): void {
  dialogKeyboardStack.push(token);
}

/** Takes out the last occurrence of `token`; the others keep their order. */
export function removeDialogToken(token: DialogToken): void {
  const index = dialogKeyboardStack.lastIndexOf(token);
  if (index >= 0) dialogKeyboardStack.splice(index, 1);
}

export function isTopDialogToken(token: DialogToken): boolean {
  return dialogKeyboardStack.length > 0 && dialogKeyboardStack[dialogKeyboardStack.length - 1] === token;
}

/** A copy of the stack, for tests. */
export function dialogKeyboardStackSnapshot(): readonly DialogToken[] {
  return [...dialogKeyboardStack];
}

export interface DialogKeyboardOptions {
  readonly onCancel?: () => void;
  readonly onConfirm?: () => void;
  readonly confirmDisabled?: boolean;
  readonly cancelDisabled?: boolean;
  /** True while a suggestion list that Enter must not bypass is shown. */
  readonly isSuggestionOpen?: boolean;
  readonly allowEnterFromAnyTarget?: boolean;
}

const enterInputTypes: ReadonlySet<string> = new Set([
  "date",
  "datetime-local",
  "email",
  "month",
  "number",
  "password",
  "search",
  "tel",
  "text",
  "time",
  "url",
  "week",
]);

export const enterBlockSelector = '[data-dialog-enter-block="true"]';
export const enterBlockContainerSelector = '[data-dialog-enter-block-container="true"]';

interface KeyPressLike {
  readonly key: string;
  readonly target: EventTarget | null;
  readonly altKey: boolean;
  readonly ctrlKey: boolean;
  readonly metaKey: boolean;
  readonly shiftKey: boolean;
  readonly isComposing?: boolean;
  readonly keyCode?: number;
}

function isElement(target: EventTarget | null): target is Element {
  return typeof Element !== "undefined" && target instanceof Element;
}

function isEditable(element: Element): boolean {
  if ((element as HTMLElement).isContentEditable === true) return true;
  const attribute = element.getAttribute("contenteditable");
  return attribute === "" || attribute === "true" || attribute === "plaintext-only";
}

/** Whether an Enter key press on this target may confirm the dialog. */
export function isEnterConfirmTarget(event: KeyPressLike, allowEnterFromAnyTarget: boolean): boolean {
  if (event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return false;
  // 229 is what browsers report for keys that feed an input-method composition.
  if (event.isComposing === true || event.keyCode === 229) return false;
  const target = event.target;
  if (!isElement(target)) return allowEnterFromAnyTarget;
  if (target.closest(enterBlockSelector) !== null) return false;
  const tag = target.tagName.toLowerCase();
  if (tag === "textarea" || tag === "button" || tag === "a" || tag === "select" || isEditable(target)) return false;
  if (tag === "input") {
    const type = (target.getAttribute("type") ?? "text").trim().toLowerCase() || "text";
    return enterInputTypes.has(type);
  }
  return allowEnterFromAnyTarget;
}

/**
 * The decision for one key press of the dialog owning `token`: "cancel",
 * "confirm" or nothing.
 */
export function dialogKeyAction(
  event: KeyPressLike & { readonly defaultPrevented: boolean },
  token: DialogToken,
  options: DialogKeyboardOptions,
  doc: Document,
): "cancel" | "confirm" | undefined {
  if (!isTopDialogToken(token) || event.defaultPrevented) return undefined;
  if (event.key === "Enter") {
    if (isElement(event.target) && event.target.getAttribute("data-dialog-enter-block") === "true") return undefined;
    if (doc.querySelector(enterBlockContainerSelector) !== null) return undefined;
  }
  if (event.key === "Escape") {
    return options.onCancel && !options.cancelDisabled ? "cancel" : undefined;
  }
  if (
    event.key === "Enter" &&
    options.onConfirm &&
    !options.confirmDisabled &&
    !options.isSuggestionOpen &&
    isEnterConfirmTarget(event, options.allowEnterFromAnyTarget === true)
  ) {
    return "confirm";
  }
  return undefined;
}

/**
 * Registers the calling dialog on the keyboard stack while it is mounted and
 * gives it Escape (`onCancel`) and Enter (`onConfirm`). Key presses are seen
 * at the page level in the capture phase, before the focused field.
 */
export function useDialogKeyboardShortcuts(options: DialogKeyboardOptions): void {
  const tokenRef = useRef<DialogToken | null>(null);
  if (tokenRef.current === null) tokenRef.current = {};
  const optionsRef = useRef(options);
  optionsRef.current = options;

  useLayoutEffect(() => {
    const token = tokenRef.current as DialogToken;
    pushDialogToken(token);
    return () => removeDialogToken(token);
  }, []);

  const { onCancel, onConfirm, confirmDisabled, cancelDisabled, isSuggestionOpen, allowEnterFromAnyTarget } = options;
  useEffect(() => {
    const token = tokenRef.current as DialogToken;
    const handler = (event: KeyboardEvent) => {
      const current = optionsRef.current;
      const action = dialogKeyAction(event, token, current, document);
      if (action === undefined) return;
      event.preventDefault();
      event.stopPropagation();
      if (action === "cancel") current.onCancel?.();
      else if (!focusRefusedNumberEntryNear(event.target instanceof Element ? event.target : document.activeElement)) current.onConfirm?.();
    };
    document.addEventListener("keydown", handler, true);
    return () => document.removeEventListener("keydown", handler, true);
  }, [onCancel, onConfirm, confirmDisabled, cancelDisabled, isSuggestionOpen, allowEnterFromAnyTarget]);
}
