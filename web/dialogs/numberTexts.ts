// Texts of the number entry that belong to it rather than to the message
// catalogue, in the fourteen locales.

import type { Locale } from "../i18n/locales";

/**
 * Shown under a number entry whose text is not a number: how the language writes one. Each text names the
 * separators the entry reads in that language (grouping by three digits is optional).
 */
export const numberHint: { readonly [L in Locale]: string } = {
  fr: "Utilisez la virgule comme séparateur décimal (1,5)\u00a0; séparez les milliers par une espace (1\u00a0500) ou ne les séparez pas (1500).",
  en: "Use a point for decimals (1.5); a comma separates thousands (1,500).",
  de: "Verwenden Sie das Komma als Dezimaltrennzeichen (1,5); trennen Sie Tausender mit einem Punkt (1.500) oder gar nicht (1500).",
  it: "Usa la virgola come separatore decimale (1,5); separa le migliaia con il punto (1.500) o non separarle (1500).",
  hr: "Za decimale upotrijebite zarez (1,5); tisućice odvojite točkom (1.500) ili ih pišite bez razdjelnika (1500).",
  lt: "Dešimtainėms naudokite kablelį (1,5); tūkstančius atskirkite tarpu (1\u00a0500) arba rašykite be skyriklio (1500).",
  es: "Use la coma como separador decimal (1,5); separe los miles con un punto (1.500) o escríbalos sin separador (1500).",
  pt: "Use a vírgula como separador decimal (1,5); separe os milhares com um espaço (1\u00a0500) ou escreva-os sem separador (1500).",
  nl: "Gebruik een komma voor decimalen (1,5); scheid duizendtallen met een punt (1.500) of typ ze zonder scheidingsteken (1500).",
  pl: "Użyj przecinka jako separatora dziesiętnego (1,5); tysiące oddziel spacją (1\u00a0500) lub wpisuj bez separatora (1500).",
  ro: "Folosiți virgula pentru zecimale (1,5); separați miile cu punct (1.500) sau scrieți-le fără separator (1500).",
  cs: "Pro desetinná místa použijte čárku (1,5); tisíce oddělte mezerou (1\u00a0500) nebo je pište bez oddělovače (1500).",
  sv: "Använd kommatecken som decimaltecken (1,5); skilj tusental åt med mellanslag (1\u00a0500) eller skriv dem utan avgränsare (1500).",
  da: "Brug komma som decimaltegn (1,5); adskil tusinder med punktum (1.500), eller skriv dem uden skilletegn (1500).",
};
