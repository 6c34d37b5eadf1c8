// The layered full-window backdrop every dialog sits on, rendered as a direct
// child of the page body, outside the caller's own layout and scrolling.

import { useState, type MouseEvent, type ReactNode } from "react";
import { createPortal } from "react-dom";
import "./dialogs.css";

export type DialogLayer = "default" | "nested" | "top" | "alert";

/** Stacking values of the layers (higher is in front); the style sheet carries the same. */
export const dialogLayerZIndex: Readonly<Record<DialogLayer, number>> = Object.freeze({
  default: 100,
  top: 110,
  nested: 120,
  alert: 130,
});

export function dialogBackdropClassName(layer: DialogLayer, className = ""): string {
  const classes = ["dialog-backdrop"];
  if (layer !== "default") classes.push(`dialog-backdrop-${layer}`);
  if (className.trim() !== "") classes.push(className.trim());
  return classes.join(" ");
}

export interface DialogPortalProps {
  readonly children?: ReactNode;
  readonly className?: string;
  readonly layer?: DialogLayer;
  readonly onBackdropClick?: () => void;
}

/**
 * The stacking value of a dialog opening now: its layer's, raised above every backdrop already open so that a
 * dialog opened from a dialog is always in front of it (a top-layer dialog opened over a nested one among them).
 */
export function openingZIndex(layer: DialogLayer, doc: Document | undefined, className = ""): number {
  // A caller may name its layer through an extra class ("dialog-backdrop-top") instead.
  const named = (["top", "nested", "alert"] as const).filter((name) => className.split(/\s+/).includes(`dialog-backdrop-${name}`));
  const own = Math.max(dialogLayerZIndex[layer], ...named.map((name) => dialogLayerZIndex[name]));
  if (doc === undefined) return own;
  const view = doc.defaultView;
  let highest = Number.NEGATIVE_INFINITY;
  for (const element of Array.from(doc.querySelectorAll(".dialog-backdrop"))) {
    const value = Number.parseInt(view?.getComputedStyle(element).zIndex ?? "", 10);
    if (Number.isFinite(value) && value > highest) highest = value;
  }
  if (!(highest >= own)) return own;
  return highest + 1;
}

export function DialogPortal({ children, className = "", layer = "default", onBackdropClick }: DialogPortalProps) {
  const [zIndex] = useState(() => openingZIndex(layer, typeof document === "undefined" ? undefined : document, className));
  const own = openingZIndex(layer, undefined, className);
  const onClick = (event: MouseEvent<HTMLDivElement>) => {
    if (event.target === event.currentTarget) onBackdropClick?.();
  };
  return createPortal(
    <div
      role="presentation"
      className={dialogBackdropClassName(layer, className)}
      style={zIndex !== own ? { zIndex } : undefined}
      onClick={onClick}
    >
      {children}
    </div>,
    document.body,
  );
}
