// Dialog slots of the entity editors and the family pickers.

export const entitySlots = {
  /** The asset and loan editors: params {kind "asset" | "liability", family, id?, supportId?}. */
  editor: "entity-editor",
  /** The asset family picker: params {items?: family keys, title?: message key, supportId?}. */
  assetPicker: "new-asset-family",
  liabilityPicker: "new-liability-family",
  /** The manual update grid of a position or support: params `ManualUpdateRequest` (updates/ManualUpdateSlot). */
  manualUpdate: "manual-update",
} as const;
