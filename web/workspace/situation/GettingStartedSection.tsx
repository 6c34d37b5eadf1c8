// The getting-started card at the top of the situation page while the
// document's `showGettingStarted` flag is on: four ways to enter the main
// elements of the portfolio, and a button that hides the card.

import type { ComponentType } from "react";
import type { ArtworkIconProps } from "../../dialogs/AppIcon";
import { Gem, House, PiggyBank, TrendingUp } from "../../dialogs/icons";
import { uiText } from "../../dialogs/texts";
import type { Locale } from "../../i18n/locales";

export interface GettingStartedSectionProps {
  readonly documentName: string;
  readonly locale: Locale;
  readonly onHide: () => void;
  readonly onStartSavings: () => void;
  readonly onStartRealEstate: () => void;
  readonly onStartInvestments: () => void;
  readonly onStartOtherAssets: () => void;
}

export function GettingStartedSection({
  documentName,
  locale,
  onHide,
  onStartSavings,
  onStartRealEstate,
  onStartInvestments,
  onStartOtherAssets,
}: GettingStartedSectionProps) {
  const text = (key: string) => uiText(locale, key);
  const actions: { key: string; icon: ComponentType<ArtworkIconProps>; run: () => void }[] = [
    { key: "savings", icon: PiggyBank, run: onStartSavings },
    { key: "realEstate", icon: House, run: onStartRealEstate },
    { key: "investments", icon: TrendingUp, run: onStartInvestments },
    { key: "otherAssets", icon: Gem, run: onStartOtherAssets },
  ];
  return (
    <section id="page-section-getting-started" className="situation-card getting-started" aria-labelledby="getting-started-title">
      <div className="getting-started-header">
        <div>
          <h2 id="getting-started-title">{uiText(locale, "gettingStarted.welcome", { name: documentName })}</h2>
          <p>{text("gettingStarted.introduction")}</p>
        </div>
        <button type="button" className="secondary-action" onClick={onHide}>
          {text("gettingStarted.hide")}
        </button>
      </div>
      <h3>{text("gettingStarted.question")}</h3>
      <ul className="getting-started-actions">
        {actions.map(({ key, icon: Icon, run }) => (
          <li key={key}>
            <button type="button" onClick={run}>
              <Icon size={26} aria-hidden="true" />
              <strong>{text(`gettingStarted.${key}`)}</strong>
              <span>{text(`gettingStarted.${key}Description`)}</span>
            </button>
          </li>
        ))}
      </ul>
    </section>
  );
}
