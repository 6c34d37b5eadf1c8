// The page and dialog table of the workspace. One row per page (in
// navigation order) and per dialog slot; pages and dialogs of large modules
// are loaded on first use through `onDemand(() => import(...))`.

import type { DialogRow, PageRow } from "./wiring";

export const pageRows: readonly PageRow[] = [];

export const dialogRows: readonly DialogRow[] = [];
