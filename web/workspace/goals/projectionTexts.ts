// Texts of the projection view and its explanations dialog, in the fourteen
// locales: written in English and French, the other locales completed from
// the translation dictionary (`completeLocaleRecord`).

import { completeLocaleRecord } from "../../i18n/completeLocaleRecord";

export interface ProjectionTexts {
  readonly title: string;
  readonly chartMode: string;
  readonly voreviView: string;
  readonly allocationView: string;
  readonly horizon: string;
  readonly horizonGoals: string;
  readonly fallbackHorizon: string;
  readonly scenarioTitle: string;
  readonly scenarioHelp: string;
  readonly explanations: string;
  readonly editScenario: string;
  readonly goalAssumptions: string;
  readonly newMoney: string;
  readonly goalReturns: string;
  readonly nonReinvestedIncome: string;
  readonly otherItems: string;
  readonly liabilityOption: string;
  readonly incomeAssetOption: string;
  readonly scenarioOptions: string;
  readonly showBaseline: string;
  readonly reset: string;
  readonly allGoalTypes: string;
  readonly selectedGoalTypes: string;
  readonly conflicts: string;
  readonly conflictAction: string;
  readonly empty: string;
  readonly projectedVorevi: string;
  readonly baseline: string;
  readonly contributionImpact: string;
  readonly availableIncome: string;
  readonly cumulativeContributions: string;
  readonly target: string;
  readonly endValue: string;
  readonly allocationTargets: string;
  readonly current: string;
  readonly gap: string;
  readonly estimatedReach: string;
  readonly unavailable: string;
  readonly notReached: string;
  readonly noForcedRebalancing: string;
  readonly projectedAllocation: string;
  readonly conventionsTab: string;
  readonly conventionsHelp: string;
  readonly goalsTab: string;
  readonly goalsHelp: string;
  readonly scopeTab: string;
  readonly scopeHelp: string;
  readonly stableAssetConvention: string;
  readonly retainedIncomeConvention: string;
  readonly liabilityConvention: string;
  readonly includedGoals: string;
  readonly excludedGoals: string;
  readonly state: string;
  readonly typeExcluded: string;
  readonly projected: string;
  readonly stable: string;
  readonly byGoal: string;
  readonly income: string;
  readonly repayment: string;
  readonly notProjectable: string;
  readonly assets: string;
  readonly liabilities: string;
  readonly currentValue: string;
  readonly finalValue: string;
  readonly difference: string;
  readonly emptyTable: string;
}

const en: ProjectionTexts = {
  title: "Projections",
  chartMode: "Chart",
  voreviView: "Projected wealth",
  allocationView: "Projected allocation",
  horizon: "Horizon",
  horizonGoals: "Until the last goal",
  fallbackHorizon: "5 years (no calculable goal end)",
  scenarioTitle: "Projection scenario",
  scenarioHelp: "Temporary settings for this simulation; saved goals are not changed.",
  explanations: "Projection explanations",
  editScenario: "Modify scenario",
  goalAssumptions: "Goal assumptions",
  newMoney: "Monthly goal contributions are funded with new money.",
  goalReturns: "Include the valuation and returns configured in the goals.",
  nonReinvestedIncome: "Non-reinvested income is retained in wealth.",
  otherItems: "Other assets and liabilities",
  liabilityOption: "For liabilities, include principal repayments in the projection.",
  incomeAssetOption: "For income-generating assets, retain this income in wealth.",
  scenarioOptions: "Scenario options",
  showBaseline: "Show the projection without planned goal contributions",
  reset: "Reset scenario",
  allGoalTypes: "All goal types are included.",
  selectedGoalTypes: "Only goals of the following types are included: {types}.",
  conflicts: "Overlapping asset assumptions: {count}",
  conflictAction: "Conflicting assumptions were not applied. Review the following goals:",
  empty: "No goal can currently be projected.",
  projectedVorevi: "With planned contributions",
  baseline: "Without planned contributions",
  contributionImpact: "Effect of planned contributions",
  availableIncome: "Available income",
  cumulativeContributions: "Cumulative contributions: {value}",
  target: "Target",
  endValue: "At the end of the horizon",
  allocationTargets: "Allocation targets",
  current: "Current",
  gap: "Gap",
  estimatedReach: "Estimated reach",
  unavailable: "Projection unavailable",
  notReached: "Not reached within the selected horizon",
  noForcedRebalancing: "No sale or forced rebalancing is simulated.",
  projectedAllocation: "Projected allocation",
  conventionsTab: "Calculation conventions",
  conventionsHelp: "Rules used by the projection",
  goalsTab: "Goals",
  goalsHelp: "Included and excluded goals",
  scopeTab: "Assets and liabilities",
  scopeHelp: "Projected or stable items",
  stableAssetConvention: "Other asset values are kept stable unless a goal provides an explicit valuation assumption.",
  retainedIncomeConvention: "When enabled, known net income from other assets is retained separately in wealth.",
  liabilityConvention: "For liabilities, repayments are funded by future income outside projected wealth; only repaid principal reduces liabilities.",
  includedGoals: "Goals included",
  excludedGoals: "Goals excluded: {count}",
  state: "State",
  typeExcluded: "Goal type not selected in the scenario",
  projected: "Projected",
  stable: "Kept stable",
  byGoal: "Projected by a goal",
  income: "Income retained in wealth",
  repayment: "Principal repayment projected",
  notProjectable: "Repayment cannot be projected",
  assets: "Assets",
  liabilities: "Liabilities",
  currentValue: "Current value",
  finalValue: "Value at the end of the projection",
  difference: "Difference",
  emptyTable: "No item to display.",
};

const fr: ProjectionTexts = {
  title: "Projections",
  chartMode: "Graphique",
  voreviView: "Patrimoine projeté",
  allocationView: "Répartition projetée",
  horizon: "Horizon",
  horizonGoals: "Jusqu’au dernier objectif",
  fallbackHorizon: "5 ans (aucune fin d’objectif calculable)",
  scenarioTitle: "Scénario de projection",
  scenarioHelp: "Réglages temporaires pour cette simulation ; les objectifs enregistrés ne sont pas modifiés.",
  explanations: "Explications de la projection",
  editScenario: "Modifier le scénario",
  goalAssumptions: "Hypothèses des objectifs",
  newMoney: "Les versements mensuels des objectifs sont financés par de l’argent nouveau.",
  goalReturns: "Inclure la valorisation et les rendements configurés dans les objectifs.",
  nonReinvestedIncome: "Les revenus non réinvestis sont conservés dans le patrimoine.",
  otherItems: "Autres actifs et passifs",
  liabilityOption: "Pour les passifs, inclure les remboursements de capital dans la projection.",
  incomeAssetOption: "Pour les actifs générant des revenus, conserver ces revenus dans le patrimoine.",
  scenarioOptions: "Options du scénario",
  showBaseline: "Afficher la projection sans les versements prévus des objectifs",
  reset: "Réinitialiser le scénario",
  allGoalTypes: "Tous les types d’objectifs sont inclus.",
  selectedGoalTypes: "Seuls les objectifs des types suivants sont inclus : {types}.",
  conflicts: "Hypothèses d’actifs en conflit : {count}",
  conflictAction: "Les hypothèses en conflit n’ont pas été appliquées. Revoyez les objectifs suivants :",
  empty: "Aucun objectif ne peut actuellement être projeté.",
  projectedVorevi: "Avec les versements prévus",
  baseline: "Sans les versements prévus",
  contributionImpact: "Effet des versements prévus",
  availableIncome: "Revenus disponibles",
  cumulativeContributions: "Versements cumulés : {value}",
  target: "Cible",
  endValue: "À la fin de l’horizon",
  allocationTargets: "Cibles de répartition",
  current: "Actuel",
  gap: "Écart",
  estimatedReach: "Atteinte estimée",
  unavailable: "Projection indisponible",
  notReached: "Non atteint dans l’horizon choisi",
  noForcedRebalancing: "Aucune vente ni rééquilibrage forcé n’est simulé.",
  projectedAllocation: "Répartition projetée",
  conventionsTab: "Conventions de calcul",
  conventionsHelp: "Règles utilisées par la projection",
  goalsTab: "Objectifs",
  goalsHelp: "Objectifs inclus et exclus",
  scopeTab: "Actifs et passifs",
  scopeHelp: "Éléments projetés ou stables",
  stableAssetConvention: "La valeur des autres actifs reste stable sauf si un objectif fournit une hypothèse de valorisation explicite.",
  retainedIncomeConvention: "Si l’option est activée, les revenus nets connus des autres actifs sont conservés à part dans le patrimoine.",
  liabilityConvention: "Pour les passifs, les remboursements sont financés par des revenus futurs hors du patrimoine projeté ; seul le capital remboursé réduit les passifs.",
  includedGoals: "Objectifs inclus",
  excludedGoals: "Objectifs exclus : {count}",
  state: "État",
  typeExcluded: "Type d’objectif non retenu dans le scénario",
  projected: "Projeté",
  stable: "Maintenu stable",
  byGoal: "Projeté par un objectif",
  income: "Revenus conservés dans le patrimoine",
  repayment: "Remboursement du capital projeté",
  notProjectable: "Remboursement non projetable",
  assets: "Actifs",
  liabilities: "Passifs",
  currentValue: "Valeur actuelle",
  finalValue: "Valeur à la fin de la projection",
  difference: "Différence",
  emptyTable: "Aucun élément à afficher.",
};

export const projectionTexts = completeLocaleRecord<ProjectionTexts>({ en, fr });
