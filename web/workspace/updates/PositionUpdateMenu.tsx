// The Operations menu of a portfolio row (an asset, a loan or a support):
// the balance operations of savings and cash investments, Update… (the
// manual update grid of that position or support) and, on a support, Smart
// import….

import { useEffect, useLayoutEffect, useRef, type KeyboardEvent as ReactKeyboardEvent } from "react";
import type { Family, UpdateTarget } from "../../document/types";
import { ArrowLeftRight, BanknoteArrowDown, BanknoteArrowUp, Pencil, Sparkles } from "../../dialogs/icons";
import { uiText } from "../../dialogs/texts";
import type { Locale } from "../../i18n/locales";
import { updateCentreTexts } from "./updateCentreTexts";
import { updateTexts } from "./updateTexts";

export type BalanceOperation = "deposit" | "withdrawal" | "transfer";

export interface PositionUpdateMenuProps {
  readonly target: UpdateTarget;
  readonly locale: Locale;
  /** A loan tracked automatically: Update… cannot be chosen. */
  readonly automaticLoan: boolean;
  /** The button that opened the menu: the menu sits under it and the focus returns to it. */
  readonly anchor: HTMLElement;
  readonly onBalanceOperation: (kind: BalanceOperation) => void;
  readonly onUpdate: () => void;
  /** Offered on a support only. */
  readonly onSmartImport?: () => void;
  readonly onClose: () => void;
}

const menuWidth = 268;

/** Where the menu opens: 6 px under the button, its left edge kept between 8 px and the window width − 268 px. */
export function positionUpdateMenuPlace(button: { readonly left: number; readonly bottom: number }, windowWidth: number): { top: number; left: number } {
  return { top: button.bottom + 6, left: Math.max(8, Math.min(button.left, windowWidth - menuWidth)) };
}

const balanceFamilies: ReadonlySet<Family> = new Set<Family>(["savings", "cash_investments"]);

export function PositionUpdateMenu({ target, locale, automaticLoan, anchor, onBalanceOperation, onUpdate, onSmartImport, onClose }: PositionUpdateMenuProps) {
  const texts = updateTexts[locale];
  const menu = useRef<HTMLDivElement>(null);
  const rect = anchor.getBoundingClientRect();
  const place = positionUpdateMenuPlace(rect, window.innerWidth);
  const hintId = `position-menu-hint-${target.id}`;

  useLayoutEffect(() => {
    // A menu whose entries are all disabled (an automatic loan) takes the focus itself, so Escape still closes it.
    (menu.current?.querySelector<HTMLButtonElement>("button:not(:disabled)") ?? menu.current)?.focus();
  }, []);
  useEffect(() => {
    const onPointer = (event: PointerEvent) => {
      if (!menu.current?.contains(event.target as Node) && !anchor.contains(event.target as Node)) onClose();
    };
    document.addEventListener("pointerdown", onPointer, true);
    return () => document.removeEventListener("pointerdown", onPointer, true);
  }, [anchor, onClose]);

  const close = () => {
    onClose();
    anchor.focus();
  };
  const onKeyDown = (event: ReactKeyboardEvent) => {
    if (event.key === "Escape") {
      event.preventDefault();
      event.stopPropagation();
      close();
      return;
    }
    if (event.key !== "ArrowDown" && event.key !== "ArrowUp") return;
    const buttons = [...(menu.current?.querySelectorAll<HTMLButtonElement>("button:not(:disabled)") ?? [])];
    const index = buttons.indexOf(document.activeElement as HTMLButtonElement);
    const next = buttons[(index + (event.key === "ArrowDown" ? 1 : -1) + buttons.length) % buttons.length];
    event.preventDefault();
    next?.focus();
  };
  const run = (action: () => void) => () => {
    onClose();
    action();
  };
  const heading = uiText(locale, "assetOperations.operations");
  const operations: readonly [BalanceOperation, typeof BanknoteArrowUp][] = [
    ["deposit", BanknoteArrowUp],
    ["withdrawal", BanknoteArrowDown],
    ["transfer", ArrowLeftRight],
  ];
  return (
    <div
      ref={menu}
      className="position-update-menu"
      role="menu"
      aria-label={heading}
      tabIndex={-1}
      style={{ position: "fixed", top: place.top, left: place.left, width: menuWidth }}
      onKeyDown={onKeyDown}
    >
      <p className="position-update-menu-heading" role="presentation">
        {heading}
      </p>
      {target.family !== undefined && balanceFamilies.has(target.family)
        ? operations.map(([kind, Icon]) => (
            <button key={kind} type="button" role="menuitem" onClick={run(() => onBalanceOperation(kind))}>
              <Icon size={16} aria-hidden="true" />
              {uiText(locale, `assetOperations.${kind}`)}
            </button>
          ))
        : null}
      <button
        type="button"
        role="menuitem"
        disabled={automaticLoan}
        title={automaticLoan ? texts.automaticLoan : undefined}
        aria-describedby={automaticLoan ? hintId : undefined}
        onClick={run(onUpdate)}
      >
        <Pencil size={16} aria-hidden="true" />
        {texts.updateEllipsis}
      </button>
      {automaticLoan ? (
        <p id={hintId} className="position-update-menu-hint">
          {texts.automaticLoan}
        </p>
      ) : null}
      {target.kind === "support" && onSmartImport !== undefined ? (
        <button type="button" role="menuitem" onClick={run(onSmartImport)}>
          <Sparkles size={16} aria-hidden="true" />
          {`${updateCentreTexts[locale].methods.local_ai}…`}
        </button>
      ) : null}
    </div>
  );
}
