// The layered full-window backdrop every dialog sits on, rendered as a direct
// child of the page body, outside the caller's own layout and scrolling.

import type { MouseEvent, ReactNode } from "react";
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

export function DialogPortal({ children, className = "", layer = "default", onBackdropClick }: DialogPortalProps) {
  const onClick = (event: MouseEvent<HTMLDivElement>) => {
    if (event.target === event.currentTarget) onBackdropClick?.();
  };
  return createPortal(
    <div role="presentation" className={dialogBackdropClassName(layer, className)} onClick={onClick}>
      {children}
    </div>,
    document.body,
  );
}
