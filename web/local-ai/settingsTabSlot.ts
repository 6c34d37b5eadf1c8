// What the application settings dialog needs of the local-AI tab: its name,
// its component (loaded on first use), the selection check of the save step,
// the model-required notice and the text of a failed save.

import { lazy } from "react";
import type { LocalAiSettings } from "../app/settings";
import type { Locale } from "../i18n/locales";
import { listInstalledLocalModels } from "./client";
import { localAiText } from "./messages";
import { isModelSelectionValid, localAiPackErrorKey } from "./packs";

export const localAiSettingsTabSlot = {
  label: (locale: Locale) => localAiText(locale, "localTab"),
  component: lazy(() => import("./LocalAiSettingsTab").then((module) => ({ default: module.LocalAiSettingsTab }))),
  /** The block may be applied when the assistant is off or its selected pack is installed and valid. */
  isSelectionValid: async (settings: LocalAiSettings): Promise<boolean> => {
    if (!settings.enabled) return true;
    const installed = await listInstalledLocalModels();
    const valid = installed.filter((model) => model.validationStatus === "valid").map((model) => model.key);
    return isModelSelectionValid(settings.enabled, settings.selectedModelKey, valid);
  },
  modelRequired: (locale: Locale) => ({
    title: localAiText(locale, "modelRequiredTitle"),
    message: localAiText(locale, "modelRequired"),
  }),
  errorText: (locale: Locale, error: unknown) => localAiPackErrorKey(error, (key) => localAiText(locale, key)),
};
