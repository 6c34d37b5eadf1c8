// The update centre's dialog slot that the page and dialog table names, apart
// from the update centre's wiring (which loads with its page).

/** The smart import's set-up prompt (no local model ready). */
export const importSetupSlot = "import-setup";
