// Where a ranking's thresholds come from, how it is computed and what it
// cannot say, and which exchange rate it uses.

import type { RankingCountry } from "../../analysis/ranking";
import { DialogFrame } from "../../dialogs/DialogFrame";
import { DialogPortal } from "../../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../../dialogs/dialogKeyboard";
import { CheckMark } from "../../dialogs/icons";
import { uiText } from "../../dialogs/texts";
import type { Locale } from "../../i18n/locales";
import { fillPlaceholders } from "../../i18n/messages";
import { isIncomeBasedImputation } from "../../analysis/ranking";
import { rankingTexts } from "./rankingTexts";

export type RankingInformationKind = "national" | "international" | "world";

/** The public data page of the thresholds' publisher, shown for the international comparison. */
export const internationalDataSourceUrl = "https://wid.world/data/";

export interface RankingInformationSections {
  readonly sources: readonly string[];
  readonly method: readonly string[];
  readonly rates: readonly string[];
}

/** The texts of the three sections of the dialog. */
export function rankingInformationSections(kind: RankingInformationKind, subject: RankingCountry, conversionNote: string, locale: Locale): RankingInformationSections {
  const texts = rankingTexts[locale];
  const metadata = fillPlaceholders(texts.metadata, { year: String(subject.referenceYear), prices: String(subject.priceBaseYear) });
  const address = kind === "international" ? internationalDataSourceUrl : subject.provenance.sourceUrl;
  const sources = [kind === "world" ? `${metadata} · WO-MER` : metadata, ...(address ? [address] : [])];
  const harmonizedNational = kind === "national" && !isIncomeBasedImputation(subject);
  const method = [texts.comparisonNote];
  if (kind === "world") method.push(texts.worldImputed);
  if (kind === "national") method.push(isIncomeBasedImputation(subject) ? texts.imputed : texts.harmonized);
  if (kind === "international" || harmonizedNational) method.push(texts.harmonizedMethod);
  if (!harmonizedNational) method.push(texts.imputationMethod);
  method.push(texts.indicative);
  if (subject.quality.categorySource) method.push(subject.quality.categorySource);
  return { sources, method, rates: [conversionNote] };
}

export function RankingInformationDialog({
  locale,
  kind,
  subject,
  cardTitle,
  conversionNote,
  onClose,
}: {
  readonly locale: Locale;
  readonly kind: RankingInformationKind;
  readonly subject: RankingCountry;
  readonly cardTitle: string;
  readonly conversionNote: string;
  readonly onClose: () => void;
}) {
  useDialogKeyboardShortcuts({ onCancel: onClose, onConfirm: onClose, allowEnterFromAnyTarget: true });
  const texts = rankingTexts[locale];
  const sections = rankingInformationSections(kind, subject, conversionNote, locale);
  const block = (id: string, title: string, lines: readonly string[]) => (
    <section className="ranking-information-section" aria-labelledby={id}>
      <h3 id={id}>{title}</h3>
      {lines.map((line) => (
        <p key={line}>{line}</p>
      ))}
    </section>
  );
  return (
    <DialogPortal onBackdropClick={onClose}>
      <DialogFrame
        locale={locale}
        titleId="ranking-information-title"
        title={`${texts.informationTitle} · ${cardTitle}`}
        className="ranking-information-dialog"
        onClose={onClose}
        footer={
          <button type="button" className="primary-action" onClick={onClose}>
            <CheckMark size={18} />
            {uiText(locale, "common.close")}
          </button>
        }
      >
        {block("ranking-information-sources", texts.sourcesTitle, sections.sources)}
        {block("ranking-information-method", texts.methodTitle, sections.method)}
        {block("ranking-information-rates", texts.ratesTitle, sections.rates)}
      </DialogFrame>
    </DialogPortal>
  );
}
