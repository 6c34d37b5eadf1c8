// What the update centre shows in words and pictures: the trackable targets
// as picker options, a support's position count, the confirmation detail
// and the dates of its rows.

import type { PickerOption } from "../../dialogs/PickerOptionContent";
import { supportOptions } from "../../dialogs/supportOptions";
import { uiText } from "../../dialogs/texts";
import { assetFamilies, familyCollections, liabilityFamilies } from "../../document/constants";
import { confirmUpdateOccurrence, countManualUpdateItems, updateTargetReference } from "../../document/schedules";
import type { Family, UpdateSchedule, UpdateTarget, VoreviDocument } from "../../document/types";
import { toBcp47Locale, type Locale } from "../../i18n/locales";
import { fillPlaceholders } from "../../i18n/messages";
import { pluralForm } from "../../i18n/plural";
import { familyArtwork, familyKeyStems } from "../portfolio/familyArtwork";
import { updateCentreTexts, type CountedNoun, type TargetKind } from "./updateCentreTexts";

export interface UpdateTargetOption extends PickerOption {
  /** The target reference (kind:family:id). */
  readonly id: string;
  readonly kind: TargetKind;
  readonly target: UpdateTarget;
}


export function familyTitle(locale: Locale, family: Family): string {
  return uiText(locale, `${familyKeyStems[family]}.title`);
}

type PositionRecord = { readonly id: string; readonly name?: string; readonly supportId?: string; readonly currency?: string; readonly imageDataUrl?: string; readonly trackingMode?: string };

/**
 * Every support, asset and manually tracked loan that can be scheduled:
 * supports in the picker's order, then assets family by family, then loans,
 * each in collection order; the option id is the target reference.
 */
export function updateTargetOptions(document: VoreviDocument, locale: Locale): UpdateTargetOption[] {
  const supports = supportOptions(document.supports, document.depositaries, locale).map(
    (option): UpdateTargetOption => {
      const target: UpdateTarget = { kind: "support", id: option.id };
      return { ...option, id: updateTargetReference(target), kind: "support", target };
    },
  );
  const supportById = new Map(document.supports.map((support) => [support.id, support]));
  const depositaryById = new Map(document.depositaries.map((depositary) => [depositary.id, depositary]));
  const none = uiText(locale, "accounts.none");
  const unnamedSupport = uiText(locale, "accounts.defaultName");
  const positions = (families: readonly Family[], kind: "asset" | "liability") =>
    families.flatMap((family) => {
      const title = familyTitle(locale, family);
      const records = (document[familyCollections[family]] ?? []) as unknown as readonly PositionRecord[];
      return records
        .filter((record) => kind === "asset" || record.trackingMode !== "automatic")
        .map((record): UpdateTargetOption => {
          const target: UpdateTarget = { kind, family, id: record.id };
          const support = record.supportId ? supportById.get(record.supportId) : undefined;
          const depositary = support ? depositaryById.get(support.depositaryId) : undefined;
          const supportName = support ? support.name.trim() || unnamedSupport : none;
          const currency = record.currency ?? "";
          const name = record.name?.trim() ? record.name : title;
          return {
            id: updateTargetReference(target),
            kind,
            target,
            name,
            details: [title, supportName, currency].filter((part) => part !== "").join(" · "),
            searchText: [name, title, supportName, depositary?.name ?? "", currency].join(" "),
            imageDataUrl: record.imageDataUrl || depositary?.imageDataUrl || undefined,
            icon: familyArtwork(family),
          };
        });
    });
  return [...supports, ...positions(assetFamilies, "asset"), ...positions(liabilityFamilies, "liability")];
}

/** The options no schedule (of any status) uses. */
export function unscheduledOptions(options: readonly UpdateTargetOption[], schedules: readonly UpdateSchedule[]): UpdateTargetOption[] {
  const used = new Set(schedules.map((schedule) => updateTargetReference(schedule.target)));
  return options.filter((option) => !used.has(option.id));
}

function countedNoun(noun: CountedNoun, count: number, locale: Locale): string {
  return pluralForm(locale, count, noun);
}

/**
 * "4 assets", "2 assets and 1 liability", and the positions updated by a
 * schedule of their own said apart ("4 assets, 1 with its own schedule"), so
 * that the count matches the portfolio's; empty when the support covers nothing.
 */
export function positionCountLabel(document: VoreviDocument, supportId: string, locale: Locale): string {
  const texts = updateCentreTexts[locale];
  const { assets, liabilities, ownSchedule } = countManualUpdateItems(document, supportId);
  const parts: string[] = [];
  if (assets > 0) parts.push(`${assets} ${countedNoun(texts.assets, assets, locale)}`);
  if (liabilities > 0) parts.push(`${liabilities} ${countedNoun(texts.liabilities, liabilities, locale)}`);
  const covered = parts.join(` ${texts.and} `);
  if (ownSchedule === 0) return covered;
  const own = `${ownSchedule} ${countedNoun(texts.ownSchedule, ownSchedule, locale)}`;
  return covered === "" ? own : `${covered}, ${own}`;
}

const dayMs = 86_400_000;

function utcMidnight(date: string): number {
  return Date.UTC(Number(date.slice(0, 4)), Number(date.slice(5, 7)) - 1, Number(date.slice(8, 10)));
}

/** A calendar day written with its day, long month and year (the day taken at midnight UTC). */
export function formatCalendarDate(date: string, locale: Locale): string {
  return new Intl.DateTimeFormat(toBcp47Locale(locale), { day: "numeric", month: "long", year: "numeric", timeZone: "UTC" }).format(utcMidnight(date));
}

/** The local calendar day of an instant, written like a row's dates. */
export function formatLocalDate(instant: string, locale: Locale): string {
  const time = Date.parse(instant);
  if (Number.isNaN(time)) return "—";
  return new Intl.DateTimeFormat(toBcp47Locale(locale), { day: "numeric", month: "long", year: "numeric" }).format(time);
}

/**
 * The confirmation detail of a due schedule: where confirming it today puts
 * the next occurrence ("The next occurrence will be in 31 days, on …").
 * Empty when the schedule is not due.
 */
export function nextOccurrenceSentence(schedule: UpdateSchedule, today: string, locale: Locale): string {
  const confirmed = confirmUpdateOccurrence(schedule, today, "");
  if (confirmed === schedule || confirmed.nextOccurrence === null) return "";
  const next = confirmed.nextOccurrence;
  const days = Math.round((utcMidnight(next) - utcMidnight(today)) / dayMs);
  const relative = new Intl.RelativeTimeFormat(toBcp47Locale(locale), { numeric: "always" }).format(days, "day");
  return fillPlaceholders(updateCentreTexts[locale].confirmDetail, { relative, date: formatCalendarDate(next, locale) });
}
