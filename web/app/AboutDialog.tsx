// The about dialog: the product, its version and maker, the local promise,
// the maker's website, the licence notices (a nested dialog loaded on first
// use) and, where updates exist, the update check.

import { lazy, Suspense, useEffect, useRef, useState } from "react";
import { DialogFrame } from "../dialogs/DialogFrame";
import { DialogPortal } from "../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../dialogs/dialogKeyboard";
import { CheckMark, Download, FileText, Globe2, Info, Laptop, ShieldCheck } from "../dialogs/icons";
import { uiText } from "../dialogs/texts";
import type { Locale } from "../i18n/locales";
import { MAKER_NAME, MAKER_WEBSITE, PRODUCT_NAME } from "./identity";
import { makerLogoUrl } from "./makerLogo";
import { thirdPartyNoticeTexts } from "./thirdPartyNoticeTexts";
import "./applicationDialogs.css";

const ThirdPartyLicensesDialog = lazy(() => import("./ThirdPartyLicensesDialog").then((m) => ({ default: m.ThirdPartyLicensesDialog })));

export interface AboutDialogProps {
  readonly locale: Locale;
  readonly version: string;
  readonly canCheckForUpdates: boolean;
  readonly onOpenWebsite: () => void;
  readonly onCheckUpdates: () => void;
  readonly onClose: () => void;
}

function ExternalLinkMark() {
  return (
    <svg width="18" height="18" viewBox="0 0 24 24" fill="none" stroke="currentColor" strokeWidth="2" strokeLinecap="round" strokeLinejoin="round" aria-hidden="true" focusable="false">
      <path d="M15 3h6v6" />
      <path d="M10 14 21 3" />
      <path d="M18 13v6a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2V8a2 2 0 0 1 2-2h6" />
    </svg>
  );
}

export function AboutDialog({ locale, version, canCheckForUpdates, onOpenWebsite, onCheckUpdates, onClose }: AboutDialogProps) {
  const t = (key: string) => uiText(locale, key);
  const [noticesOpen, setNoticesOpen] = useState(false);
  const wasOpen = useRef(false);
  const noticesButton = useRef<HTMLButtonElement>(null);
  const frame = useRef<HTMLDivElement>(null);

  // Escape and Enter close the dialog; off while the notices are open, so
  // that those keys reach the notices.
  useDialogKeyboardShortcuts({
    onCancel: onClose,
    onConfirm: onClose,
    allowEnterFromAnyTarget: true,
    cancelDisabled: noticesOpen,
    confirmDisabled: noticesOpen,
  });

  useEffect(() => {
    if (wasOpen.current && !noticesOpen) noticesButton.current?.focus();
    wasOpen.current = noticesOpen;
  }, [noticesOpen]);

  // The first focus goes to the header's close button.
  useEffect(() => {
    frame.current?.querySelector<HTMLButtonElement>(".dialog-close-button")?.focus();
  }, []);

  return (
    <DialogPortal>
      <div ref={frame} className="about-dialog-frame" inert={noticesOpen ? true : undefined} aria-hidden={noticesOpen ? "true" : undefined}>
        <DialogFrame
          locale={locale}
          titleId="about-dialog-title"
          className="about-dialog"
          titleIcon={<Info size={22} />}
          title={t("about.title")}
          onClose={onClose}
          footer={
            <>
              <button
                ref={noticesButton}
                type="button"
                className="link-button about-notices-button"
                data-dialog-enter-block="true"
                onClick={() => setNoticesOpen(true)}
              >
                <FileText size={18} />
                {thirdPartyNoticeTexts[locale].title}
              </button>
              {canCheckForUpdates ? (
                <button type="button" onClick={onCheckUpdates}>
                  <Download size={18} />
                  {t("update.check")}
                </button>
              ) : null}
              <button type="button" className="primary-action" onClick={onClose}>
                <CheckMark size={18} />
                {t("common.close")}
              </button>
            </>
          }
        >
          <div className="about-hero">
            <img className="about-logo" src={makerLogoUrl} alt={t("about.logoAlt")} width={176} height={176} />
            <div>
              <h3>{PRODUCT_NAME}</h3>
              <p>{`${t("about.version")} ${version}`}</p>
              <p>
                <Laptop size={18} />
                {t("about.developedBy")}{" "}
                <button type="button" className="link-button" onClick={onOpenWebsite}>
                  {MAKER_NAME}
                </button>
              </p>
            </div>
          </div>
          <div className="about-panel">
            <ShieldCheck size={26} />
            <span>
              <strong>{t("about.localPromise")}</strong>
              <small>{t("about.localSubtitle")}</small>
            </span>
          </div>
          <button type="button" className="about-panel" onClick={onOpenWebsite}>
            <Globe2 size={26} />
            <span>
              <strong>{t("about.officialSite")}</strong>
              <small>{MAKER_WEBSITE}</small>
            </span>
            <ExternalLinkMark />
          </button>
        </DialogFrame>
      </div>
      {noticesOpen ? (
        <Suspense fallback={null}>
          <ThirdPartyLicensesDialog locale={locale} onClose={() => setNoticesOpen(false)} />
        </Suspense>
      ) : null}
    </DialogPortal>
  );
}
