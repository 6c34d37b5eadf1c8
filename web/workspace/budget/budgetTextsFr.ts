// French texts of the budget page, laid over the English table.
import type { BudgetTexts } from "./budgetTexts";

export const budgetFrenchTexts: Partial<BudgetTexts> = {};
