// A hidden page that shows every artwork icon, form control and stock dialog
// of this folder on its own, for visual checks and browser tests. The page
// boot renders it instead of the application when the address ends in
// "#showcase"; "?locale=fr" (or another locale code) picks the language.

import { StrictMode, useState } from "react";
import { createRoot } from "react-dom/client";
import { createDepositary, createSupport } from "../document/factories";
import type { Depositary, Support } from "../document/types";
import { isSupportedLocale, type Locale } from "../i18n/locales";
import { FileEncryptionDialog, type FileEncryptionMode } from "../files/FileEncryptionDialog";
import { FileOpenErrorDialog } from "../files/FileOpenErrorDialog";
import { PRODUCT_VERSION } from "../app/identity";
import { ProblemReportDialog } from "../market/ProblemReportDialog";
import { AppIcon } from "../dialogs/AppIcon";
import { AssetOptionPresentation } from "../dialogs/AssetOptionPresentation";
import { ConfirmDeleteDialog } from "../dialogs/ConfirmDeleteDialog";
import { CountryCombobox } from "../dialogs/CountryCombobox";
import { CurrencyCombobox } from "../dialogs/CurrencyCombobox";
import { DialogFrame } from "../dialogs/DialogFrame";
import { DialogPortal } from "../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../dialogs/dialogKeyboard";
import { assetDialogTitleKey, entityOptions } from "../dialogs/entityOptionLists";
import { CheckMark, CrossMark, Plus, Trash2 } from "../dialogs/icons";
import { artworkNames, artworks } from "../dialogs/icons/artworks";
import type { IconTone } from "../dialogs/icons/artwork";
import { IncompleteSaveDialog } from "../dialogs/IncompleteSaveDialog";
import { InputModalityHint } from "../dialogs/InputModalityHint";
import { MessageDialog } from "../dialogs/MessageDialog";
import { NumberField } from "../dialogs/NumberField";
import { SupportSelect } from "../dialogs/SupportSelect";
import { useSupportCurrencySync } from "../dialogs/supportCurrency";
import { uiText } from "../dialogs/texts";
import { useBusinessDateField } from "../dialogs/useBusinessDateField";
import "./showcase.css";
import { loadLocaleCatalog } from "../i18n/messages";

const samplePicture =
  "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAABAAAAAQCAIAAACQkWg2AAAAPElEQVR4nGN4/vEVSYgBja/sb4WG8GnAVI2ph4GgajQ9DMSoRtbDQKRquJ4Rq4HkYCUn4shJGuQkPmIQAN66fKhRfchiAAAAAElFTkSuQmCC";

const sampleDepositaries: readonly Depositary[] = [
  { ...createDepositary(), id: "dep-alpine", name: "Banque Alpine", imageDataUrl: samplePicture },
  { ...createDepositary(), id: "dep-nordic", name: "Nordic Broker" },
];

const sampleSupports: readonly Support[] = [
  { ...createSupport("CHF"), id: "sup-zurich", name: "Zürich savings", nature: "bank_account", depositaryId: "dep-alpine" },
  { ...createSupport("EUR"), id: "sup-pea", name: "Équities account", nature: "investment_account", depositaryId: "dep-nordic" },
  { ...createSupport("USD"), id: "sup-wallet", name: "Cold wallet", nature: "crypto_wallet", depositaryId: "" },
  { ...createSupport("EUR"), id: "sup-new", name: "", nature: "uncategorized", depositaryId: "" },
];

const tones: readonly IconTone[] = ["inherit", "info", "success", "warning", "danger"];

function showcaseLocale(): Locale {
  const requested = new URLSearchParams(window.location.search).get("locale") ?? "en";
  return isSupportedLocale(requested) ? requested : "en";
}

function IconGallery() {
  return (
    <section className="showcase-section" aria-labelledby="showcase-icons">
      <h2 id="showcase-icons">Artwork icons ({artworkNames.length})</h2>
      <ul className="showcase-icon-grid">
        {artworkNames.map((name) => (
          <li key={name}>
            <AppIcon artwork={artworks[name]} size={32} />
            <span>{name}</span>
          </li>
        ))}
      </ul>
      <h3>Variants and tones</h3>
      <div className="showcase-variants">
        {["Info", "CheckCircle2", "AlertTriangle", "Trash2", "Wallet"].map((name) => (
          <div key={name} className="showcase-variant-row">
            <span className="showcase-variant-name">{name}</span>
            <AppIcon artwork={artworks[name as "Info"]} size={28} />
            {tones.map((tone) => (
              <AppIcon key={tone} artwork={artworks[name as "Info"]} size={28} variant="semantic" tone={tone} />
            ))}
            <AppIcon artwork={artworks[name as "Info"]} size={28} variant="monochrome" />
            <AppIcon artwork={artworks[name as "Info"]} size={48} strokeWidth={1.6} absoluteStrokeWidth />
          </div>
        ))}
        <div className="showcase-variant-row">
          <button type="button" className="primary-action">
            <Plus size={18} />
            Primary action
          </button>
          <button type="button" className="goal-delete-action">
            <Trash2 size={18} />
            Destructive action
          </button>
          <button type="button">
            <Trash2 size={18} />
            Plain button
          </button>
        </div>
      </div>
    </section>
  );
}

interface Draft {
  readonly supportId: string;
  readonly currency: string;
  readonly amount: number;
  readonly country: string;
  readonly purchaseDate: string;
  readonly notes: string;
}

function DemoEntityDialog({ locale, onClose, onLog }: { locale: Locale; onClose: () => void; onLog: (text: string) => void }) {
  const [draft, setDraft] = useState<Draft>({ supportId: "", currency: "EUR", amount: 0, country: "FR", purchaseDate: "", notes: "" });
  const [nested, setNested] = useState<"message" | "delete" | "incomplete" | undefined>(undefined);
  const sync = useSupportCurrencySync({ isNew: true, supports: sampleSupports, primaryCurrency: "EUR", setDraft });
  const date = useBusinessDateField({
    value: draft.purchaseDate,
    kind: "purchaseDate",
    locale,
    onChange: (purchaseDate) => setDraft((current) => ({ ...current, purchaseDate })),
  });
  const save = () => {
    if (!date.validateDate()) return;
    if (draft.amount <= 0) {
      setNested("incomplete");
      return;
    }
    onLog(`saved ${draft.amount} ${draft.currency}`);
    onClose();
  };
  useDialogKeyboardShortcuts({ onCancel: onClose, onConfirm: save });
  return (
    <DialogPortal>
      <DialogFrame
        locale={locale}
        titleId="showcase-entity-dialog-title"
        title={uiText(locale, assetDialogTitleKey("savings", true)) || "Entity dialog"}
        onClose={onClose}
        footer={
          <>
            <button type="button" className="goal-delete-action" onClick={() => setNested("delete")}>
              <Trash2 size={18} />
              {uiText(locale, "common.delete")}
            </button>
            <button type="button" onClick={() => setNested("message")}>
              Message
            </button>
            <button type="button" onClick={onClose}>
              <CrossMark size={18} />
              {uiText(locale, "common.cancel")}
            </button>
            <button type="button" className="primary-action" onClick={save}>
              <CheckMark size={18} />
              Save
            </button>
          </>
        }
      >
        <div className="form-grid showcase-dialog-grid" data-active-section={date.activeSectionId ?? ""}>
          <NumberField label="Amount" value={draft.amount} precision={2} onChange={(amount) => setDraft((current) => ({ ...current, amount }))} />
          <CurrencyCombobox label="Currency" value={draft.currency} locale={locale} onChange={sync.changeCurrency} />
          <SupportSelect
            label="Support"
            value={draft.supportId}
            supports={sampleSupports}
            depositaries={sampleDepositaries}
            locale={locale}
            onCreate={() => onLog("create support")}
            onQuickCreate={(name) => onLog(`quick create ${name}`)}
            onChange={sync.changeSupport}
          />
          <CountryCombobox label="Country" value={draft.country} locale={locale} onChange={(country) => setDraft((current) => ({ ...current, country }))} />
          {date.field}
          <div className="field wide">
            <label htmlFor="showcase-notes">Notes</label>
            <textarea id="showcase-notes" rows={3} value={draft.notes} onChange={(event) => setDraft((current) => ({ ...current, notes: event.target.value }))} />
          </div>
        </div>
      </DialogFrame>
      {nested === "message" ? (
        <MessageDialog locale={locale} title="Information" message="A message shown over the entity dialog." onClose={() => setNested(undefined)} />
      ) : null}
      {nested === "delete" ? (
        <ConfirmDeleteDialog
          locale={locale}
          message={uiText(locale, "common.confirmDelete")}
          onCancel={() => setNested(undefined)}
          onConfirm={() => {
            setNested(undefined);
            onLog("deleted");
            onClose();
          }}
        />
      ) : null}
      {nested === "incomplete" ? (
        <IncompleteSaveDialog
          locale={locale}
          title="Incomplete entry"
          warnings={["The amount is zero.", "No support is chosen."]}
          confirmMessage="Save anyway?"
          confirmLabel="Save anyway"
          onCancel={() => setNested(undefined)}
          onConfirm={() => {
            setNested(undefined);
            onLog("saved anyway");
            onClose();
          }}
        />
      ) : null}
    </DialogPortal>
  );
}

type OpenDialog =
  | { kind: "entity" }
  | { kind: "message" }
  | { kind: "delete" }
  | { kind: "open-error"; code?: string; error: string }
  | { kind: "encryption"; mode: FileEncryptionMode }
  | { kind: "problem-report" };

function EncryptionDemo({ locale, mode, onClose, onLog }: { locale: Locale; mode: FileEncryptionMode; onClose: () => void; onLog: (text: string) => void }) {
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | undefined>(undefined);
  return (
    <FileEncryptionDialog
      locale={locale}
      mode={mode}
      fileName="Family wealth.nestkeep"
      busy={busy}
      error={error}
      onCancel={onClose}
      onSubmit={(submission) => {
        // The demonstration never looks at the passwords; it only reports which ones came.
        onLog(`submitted ${Object.keys(submission).sort().join(", ")}`);
        setBusy(true);
        window.setTimeout(() => {
          setBusy(false);
          if (mode === "unlock") setError(uiText(locale, "file.encryption.decryptError"));
          else onClose();
        }, 700);
      }}
    />
  );
}

function Showcase({ locale }: { locale: Locale }) {
  const [amount, setAmount] = useState(0);
  const [limited, setLimited] = useState(250);
  const [currency, setCurrency] = useState("EUR");
  const [country, setCountry] = useState("");
  const [supportId, setSupportId] = useState("sup-zurich");
  const [lowCountry, setLowCountry] = useState("CH");
  const [open, setOpen] = useState<OpenDialog | undefined>(undefined);
  const [log, setLog] = useState("");
  const close = () => setOpen(undefined);
  const date = useBusinessDateField({ value: "", kind: "openingDate", locale, onChange: () => undefined });
  return (
    <main className="showcase">
      <h1>Dialogs, controls and icons</h1>
      <p className="showcase-log" role="status" data-testid="showcase-log">
        {log}
      </p>
      <IconGallery />
      <section className="showcase-section" aria-labelledby="showcase-controls">
        <h2 id="showcase-controls">Form controls</h2>
        <div className="form-grid showcase-controls">
          <div>
            <NumberField label="Decimal amount" value={amount} onChange={setAmount} />
            <output className="showcase-value" data-testid="amount-value">
              {String(amount)}
            </output>
          </div>
          <div>
            <NumberField label="Limited to 1000 (two decimals)" value={limited} precision={2} max={1000} onChange={setLimited} />
            <output className="showcase-value" data-testid="limited-value">
              {String(limited)}
            </output>
          </div>
          <NumberField label="Read-only amount" value={1234.5} precision={2} disabled onChange={() => undefined} />
          <div>
            {date.field}
            <button type="button" className="showcase-inline-button" onClick={() => setLog(date.validateDate() ? "date valid" : "date invalid")}>
              Check the date
            </button>
          </div>
          <CurrencyCombobox label="Currency" value={currency} locale={locale} onChange={setCurrency} />
          <CountryCombobox label="Country" value={country} locale={locale} onChange={setCountry} />
          <SupportSelect
            label="Support"
            hint="The account or envelope that holds the position."
            value={supportId}
            supports={sampleSupports}
            depositaries={sampleDepositaries}
            locale={locale}
            onCreate={() => setLog("create support")}
            onQuickCreate={(name) => setLog(`quick create ${name}`)}
            onChange={setSupportId}
          />
          <div className="field">
            <label htmlFor="showcase-savings-type">Savings account type</label>
            <select id="showcase-savings-type">
              {entityOptions("savingsAccountTypes", locale).map((option) => (
                <option key={option.value} value={option.value}>
                  {option.label}
                </option>
              ))}
            </select>
          </div>
          <div className="showcase-presentations">
            <AssetOptionPresentation name="Banque Alpine" details="Bank account · CHF" imageDataUrl={samplePicture} />
            <AssetOptionPresentation name="Cold wallet" details="Crypto wallet · USD" icon={artworks.Wallet} compact />
            <AssetOptionPresentation name="Unlabelled" details="" />
          </div>
          <p className="dialog-field-hint">
            <InputModalityHint touch="Tap a row to edit it." finePointer="Click a row to edit it; double-click to open it." />
          </p>
        </div>
      </section>
      <section className="showcase-section" aria-labelledby="showcase-dialogs">
        <h2 id="showcase-dialogs">Dialogs</h2>
        <div className="showcase-buttons">
          <button type="button" onClick={() => setOpen({ kind: "entity" })}>
            Entity dialog
          </button>
          <button type="button" onClick={() => setOpen({ kind: "message" })}>
            Message
          </button>
          <button type="button" onClick={() => setOpen({ kind: "delete" })}>
            Confirm deletion
          </button>
          <button type="button" onClick={() => setOpen({ kind: "open-error", code: "corrupt_archive", error: "corrupt_archive" })}>
            Open error (code)
          </button>
          <button type="button" onClick={() => setOpen({ kind: "open-error", error: "Permission denied (os error 13)" })}>
            Open error (message)
          </button>
          <button type="button" onClick={() => setOpen({ kind: "open-error", code: "newer_version", error: "newer_version" })}>
            Open error (newer version)
          </button>
          {(["unlock", "enable", "change", "disable"] as const).map((mode) => (
            <button key={mode} type="button" onClick={() => setOpen({ kind: "encryption", mode })}>
              Encryption: {mode}
            </button>
          ))}
          <button type="button" onClick={() => setOpen({ kind: "problem-report" })}>
            Report a problem
          </button>
        </div>
      </section>
      <section className="showcase-section showcase-bottom" aria-labelledby="showcase-bottom">
        <h2 id="showcase-bottom">Picker at the bottom of the page</h2>
        <CountryCombobox label="Country near the bottom" id="showcase-bottom-picker" value={lowCountry} locale={locale} onChange={setLowCountry} />
      </section>
      {open?.kind === "entity" ? <DemoEntityDialog locale={locale} onClose={close} onLog={setLog} /> : null}
      {open?.kind === "message" ? (
        <MessageDialog locale={locale} title="Information" message="The market values were refreshed." onClose={close} />
      ) : null}
      {open?.kind === "delete" ? (
        <ConfirmDeleteDialog
          locale={locale}
          message={uiText(locale, "common.confirmDelete")}
          onCancel={close}
          onConfirm={() => {
            setLog("deleted");
            close();
          }}
        />
      ) : null}
      {open?.kind === "open-error" ? (
        <FileOpenErrorDialog
          locale={locale}
          fileName="Family wealth.nestkeep"
          error={open.error}
          code={open.code}
          onUpdate={() => {
            setLog("update check");
            close();
          }}
          onClose={close}
        />
      ) : null}
      {open?.kind === "problem-report" ? (
        <ProblemReportDialog
          locale={locale}
          appVersion={PRODUCT_VERSION}
          preferences={{ includeTechnicalInfo: true, notifyWhenResolved: false }}
          onSavePreferences={async (preferences) => setLog(`preferences ${JSON.stringify(preferences)}`)}
          onClose={close}
        />
      ) : null}
      {open?.kind === "encryption" ? <EncryptionDemo key={open.mode} locale={locale} mode={open.mode} onClose={close} onLog={setLog} /> : null}
    </main>
  );
}

/** Renders the showcase into `container`. */
export async function mountShowcase(container: HTMLElement | null): Promise<void> {
  if (container === null) return;
  const locale = showcaseLocale();
  await loadLocaleCatalog(locale);
  document.documentElement.lang = locale;
  document.title = "Nestkeep showcase";
  createRoot(container).render(
    <StrictMode>
      <Showcase locale={locale} />
    </StrictMode>,
  );
}
