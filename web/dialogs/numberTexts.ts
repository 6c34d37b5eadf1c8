// Texts of the number field that belong to it rather than to the message
// catalogue, in the fourteen locales.

import type { Locale } from "../i18n/locales";

/** Shown under a number field in a point-decimal language when a comma would be read as a decimal point. */
export const decimalCommaHint: { readonly [L in Locale]: string } = {
  fr: "Utilisez le point comme séparateur décimal (1.5) ; la virgule sépare les milliers (1,500).",
  en: "Use a point for decimals (1.5); a comma separates thousands (1,500).",
  de: "Verwenden Sie den Punkt als Dezimaltrennzeichen (1.5); das Komma trennt Tausender (1,500).",
  it: "Usa il punto come separatore decimale (1.5); la virgola separa le migliaia (1,500).",
  hr: "Za decimale upotrijebite točku (1.5); zarez odvaja tisućice (1,500).",
  lt: "Dešimtainėms naudokite tašką (1.5); kablelis skiria tūkstančius (1,500).",
  es: "Use el punto como separador decimal (1.5); la coma separa los miles (1,500).",
  pt: "Use o ponto como separador decimal (1.5); a vírgula separa os milhares (1,500).",
  nl: "Gebruik een punt voor decimalen (1.5); een komma scheidt duizendtallen (1,500).",
  pl: "Użyj kropki jako separatora dziesiętnego (1.5); przecinek oddziela tysiące (1,500).",
  ro: "Folosiți punctul pentru zecimale (1.5); virgula separă miile (1,500).",
  cs: "Pro desetinná místa použijte tečku (1.5); čárka odděluje tisíce (1,500).",
  sv: "Använd punkt som decimaltecken (1.5); kommatecken skiljer tusental (1,500).",
  da: "Brug punktum som decimaltegn (1.5); komma adskiller tusinder (1,500).",
};
