// The goal dialog: creates or edits one investment goal in three sections
// (Scope, Goal, Assumptions) on a working copy, shows the goal's projection as
// the user types, checks the copy before saving and hands the saved goal
// back. It never changes the document itself.

import { useEffect, useMemo, useRef, useState } from "react";
import { goalCurrency, projectInvestmentGoal, usesTargetDateContribution } from "../../analysis/goals";
import type { InvestmentGoal, InvestmentGoalScopeType, VoreviDocument } from "../../document/types";
import { SectionedAssetDialog } from "../../assets/SectionedAssetDialog";
import { useDialogKeyboardShortcuts } from "../../dialogs/dialogKeyboard";
import { Goal, SlidersHorizontal, Target, TrendingUp } from "../../dialogs/icons";
import { uiText } from "../../dialogs/texts";
import type { Locale } from "../../i18n/locales";
import {
  availableGoalScopeTypes,
  familySelectOptions,
  goalAssetOptions,
  goalSupportOptions,
  savedGoal,
  validateGoal,
  type GoalSectionId,
  type GoalValidation,
} from "./goalDialogModel";
import { GoalValidationDialog } from "./goalDialogParts";
import { GoalAssumptionsSection, type GoalDraft, GoalObjectiveSection, GoalScopeSection, type GoalScopeOptions } from "./goalDialogSections";
import { goalFormats } from "./goalPresentation";

export interface InvestmentGoalDialogProps {
  readonly document: VoreviDocument;
  readonly locale: Locale;
  readonly initialGoal: InvestmentGoal;
  readonly initialSection?: GoalSectionId;
  /** Opened from the budget page: the Goal section with the target focused and selected. */
  readonly focusTarget?: boolean;
  /** The local business date ("YYYY-MM-DD"): a target date must be later. */
  readonly today: string;
  /** The moment of the projections (now by default). */
  readonly now?: () => Date;
  readonly onSave: (goal: InvestmentGoal) => void;
  readonly onCancel: () => void;
}

/** The dialog's working copy, its projection as the user types, and the section on show. */
function useGoalDraft(document: VoreviDocument, locale: Locale, initialGoal: InvestmentGoal, initialSection: GoalSectionId, focusTarget: boolean, now: () => Date) {
  const exists = (document.investmentGoals ?? []).some((goal) => goal.id === initialGoal.id);
  const [goal, setGoal] = useState<InvestmentGoal>(initialGoal);
  const [chosenScope, setChosenScope] = useState<InvestmentGoalScopeType | undefined>(exists ? initialGoal.scopeType : undefined);
  const [section, setSection] = useState<GoalSectionId>(focusTarget ? "objective" : initialSection);
  const [targetDateMode, setTargetDateMode] = useState(() => usesTargetDateContribution(initialGoal));
  const effectiveGoal = useMemo<InvestmentGoal>(() => ({ ...goal, contributionMode: targetDateMode ? "target_date" : "fixed" }), [goal, targetDateMode]);
  const projection = useMemo(() => projectInvestmentGoal(document, effectiveGoal, now()), [document, effectiveGoal]); // eslint-disable-line react-hooks/exhaustive-deps
  const formats = useMemo(() => goalFormats(locale, document.primaryCurrency, document.obfuscateValues), [locale, document.primaryCurrency, document.obfuscateValues]);
  const update = (change: Partial<InvestmentGoal>) => setGoal((current) => ({ ...current, ...change }));
  const draft: GoalDraft = {
    goal,
    setGoal,
    update,
    chosenScope,
    setChosenScope,
    targetDateMode,
    setTargetDateMode,
    effectiveGoal,
    projection,
    formats,
    currency: goalCurrency(document, goal),
  };
  return { draft, section, setSection };
}

/** What the scope section offers, computed once per document and language. */
function useGoalScopeOptions(document: VoreviDocument, locale: Locale): GoalScopeOptions {
  const assetOptions = useMemo(() => goalAssetOptions(document, locale), [document, locale]);
  const supportOptions = useMemo(() => goalSupportOptions(document, locale), [document, locale]);
  const scopeTypes = useMemo(() => availableGoalScopeTypes(document), [document]);
  const families = useMemo(() => familySelectOptions(locale), [locale]);
  return { assetOptions, supportOptions, scopeTypes, families };
}

export function InvestmentGoalDialog({ document, locale, initialGoal, initialSection = "scope", focusTarget = false, today, now = () => new Date(), onSave, onCancel }: InvestmentGoalDialogProps) {
  const text = (key: string, values?: Record<string, string | number>) => uiText(locale, key, values);
  const { draft, section, setSection } = useGoalDraft(document, locale, initialGoal, initialSection, focusTarget, now);
  const { goal, chosenScope, targetDateMode } = draft;
  const [validation, setValidation] = useState<GoalValidation | undefined>(undefined);
  const scopeOptions = useGoalScopeOptions(document, locale);
  const nameRef = useRef<HTMLInputElement>(null);
  const targetFocus = useRef(focusTarget);

  const save = () => {
    const result = validateGoal(goal, chosenScope, targetDateMode, today, locale);
    if (result !== undefined) {
      setValidation(result);
      return;
    }
    onSave(savedGoal(goal, targetDateMode));
  };
  useDialogKeyboardShortcuts({ onCancel, onConfirm: save });

  useEffect(() => {
    if (section === "objective" && !targetFocus.current) nameRef.current?.focus();
  }, [section]);

  const sectionProps = { document, locale, text, draft };
  const scopeSection = <GoalScopeSection {...sectionProps} options={scopeOptions} focusType={section === "scope"} />;
  const objectiveSection = <GoalObjectiveSection {...sectionProps} nameRef={nameRef} focusTarget={targetFocus.current} onSection={setSection} />;
  const assumptionsSection = <GoalAssumptionsSection text={text} draft={draft} />;

  return (
    <>
      <SectionedAssetDialog
        title={text(initialGoal.name === "" ? "investmentGoals.add" : "investmentGoals.edit")}
        titleIcon={<Goal size={22} />}
        closeLabel={text("common.close")}
        cancelLabel={text("common.cancel")}
        saveLabel={text("common.save")}
        deleteLabel={text("common.delete")}
        className="investment-goal-dialog"
        labelledBy="investment-goal-dialog-title"
        activeSectionId={section}
        onActiveSectionChange={(id) => setSection(id as GoalSectionId)}
        onCancel={onCancel}
        onSave={save}
        sections={[
          { id: "scope", label: text("investmentGoals.general"), summary: text("investmentGoals.generalSummary"), icon: <Target size={20} />, content: scopeSection },
          { id: "objective", label: text("investmentGoals.objective"), summary: text("investmentGoals.objectiveSummary"), icon: <TrendingUp size={20} />, content: objectiveSection },
          { id: "assumptions", label: text("investmentGoals.assumptions"), summary: text("investmentGoals.assumptionsSummary"), icon: <SlidersHorizontal size={20} />, content: assumptionsSection },
        ]}
      />
      {validation !== undefined ? (
        <GoalValidationDialog
          locale={locale}
          warnings={validation.warnings}
          onClose={() => {
            const next = validation.section;
            setValidation(undefined);
            setSection(next);
          }}
        />
      ) : null}
    </>
  );
}
