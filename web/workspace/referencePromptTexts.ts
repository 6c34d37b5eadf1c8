// Texts of the exchange-rate and metal-price prompts, in the fourteen locales.

import type { Locale } from "../i18n/locales";

export interface RatePromptTexts {
  readonly requiredTitle: string;
  readonly requiredMessage: string;
  readonly rateQuestion: string;
  readonly rate: string;
  readonly saveRate: string;
}

export interface MetalPromptTexts {
  readonly title: string;
  readonly question: string;
  readonly price: string;
}

export const ratePromptTexts: { readonly [L in Locale]: RatePromptTexts } = {
  fr: { requiredTitle: "Taux de change requis", requiredMessage: "Un taux est nécessaire pour convertir {from} en {to}. Saisissez-le maintenant. Un taux nul laisse la conversion indisponible.", rateQuestion: "Combien de {to} vaut 1 {from} ?", rate: "Taux de change", saveRate: "Enregistrer le taux" },
  en: { requiredTitle: "Exchange rate required", requiredMessage: "A rate is required to convert {from} to {to}. Enter it now. A zero rate keeps the conversion unavailable.", rateQuestion: "How much {to} is 1 {from} worth?", rate: "Exchange rate", saveRate: "Save rate" },
  de: { requiredTitle: "Wechselkurs erforderlich", requiredMessage: "Für die Umrechnung von {from} in {to} wird ein Kurs benötigt. Geben Sie ihn jetzt ein. Ein Kurs von null lässt die Umrechnung nicht verfügbar.", rateQuestion: "Wie viel {to} ist 1 {from} wert?", rate: "Wechselkurs", saveRate: "Kurs speichern" },
  it: { requiredTitle: "Tasso di cambio richiesto", requiredMessage: "Serve un tasso per convertire {from} in {to}. Inseriscilo ora. Un tasso pari a zero lascia la conversione non disponibile.", rateQuestion: "Quanti {to} vale 1 {from}?", rate: "Tasso di cambio", saveRate: "Salva il tasso" },
  hr: { requiredTitle: "Potreban je tečaj", requiredMessage: "Za pretvorbu {from} u {to} potreban je tečaj. Unesite ga sada. Tečaj nula ostavlja pretvorbu nedostupnom.", rateQuestion: "Koliko {to} vrijedi 1 {from}?", rate: "Tečaj", saveRate: "Spremi tečaj" },
  lt: { requiredTitle: "Reikalingas valiutos kursas", requiredMessage: "{from} konvertuoti į {to} reikia kurso. Įveskite jį dabar. Nulinis kursas palieka konvertavimą neprieinamą.", rateQuestion: "Kiek {to} vertas 1 {from}?", rate: "Valiutos kursas", saveRate: "Išsaugoti kursą" },
  es: { requiredTitle: "Tipo de cambio necesario", requiredMessage: "Se necesita un tipo para convertir {from} a {to}. Introdúzcalo ahora. Un tipo cero deja la conversión no disponible.", rateQuestion: "¿Cuántos {to} vale 1 {from}?", rate: "Tipo de cambio", saveRate: "Guardar el tipo" },
  pt: { requiredTitle: "Taxa de câmbio necessária", requiredMessage: "É necessária uma taxa para converter {from} em {to}. Introduza-a agora. Uma taxa zero mantém a conversão indisponível.", rateQuestion: "Quantos {to} vale 1 {from}?", rate: "Taxa de câmbio", saveRate: "Guardar a taxa" },
  nl: { requiredTitle: "Wisselkoers vereist", requiredMessage: "Er is een koers nodig om {from} naar {to} om te rekenen. Voer die nu in. Bij een koers van nul blijft de omrekening onbeschikbaar.", rateQuestion: "Hoeveel {to} is 1 {from} waard?", rate: "Wisselkoers", saveRate: "Koers opslaan" },
  pl: { requiredTitle: "Wymagany kurs wymiany", requiredMessage: "Do przeliczenia {from} na {to} potrzebny jest kurs. Wprowadź go teraz. Kurs zerowy pozostawia przeliczenie niedostępnym.", rateQuestion: "Ile {to} jest wart 1 {from}?", rate: "Kurs wymiany", saveRate: "Zapisz kurs" },
  ro: { requiredTitle: "Curs de schimb necesar", requiredMessage: "Este nevoie de un curs pentru a converti {from} în {to}. Introduceți-l acum. Un curs zero lasă conversia indisponibilă.", rateQuestion: "Câți {to} valorează 1 {from}?", rate: "Curs de schimb", saveRate: "Salvați cursul" },
  cs: { requiredTitle: "Je potřeba směnný kurz", requiredMessage: "K převodu {from} na {to} je potřeba kurz. Zadejte ho nyní. Nulový kurz ponechá převod nedostupný.", rateQuestion: "Kolik {to} má hodnotu 1 {from}?", rate: "Směnný kurz", saveRate: "Uložit kurz" },
  sv: { requiredTitle: "Växelkurs krävs", requiredMessage: "En kurs krävs för att omvandla {from} till {to}. Ange den nu. En kurs på noll gör att omvandlingen förblir otillgänglig.", rateQuestion: "Hur mycket {to} är 1 {from} värd?", rate: "Växelkurs", saveRate: "Spara kurs" },
  da: { requiredTitle: "Valutakurs påkrævet", requiredMessage: "Der kræves en kurs for at omregne {from} til {to}. Indtast den nu. En kurs på nul holder omregningen utilgængelig.", rateQuestion: "Hvor mange {to} er 1 {from} værd?", rate: "Valutakurs", saveRate: "Gem kurs" },
};

export const metalPromptTexts: { readonly [L in Locale]: MetalPromptTexts } = {
  fr: { title: "Prix du métal requis", question: "Quel est le prix d’un gramme de {metal} en {currency} ?", price: "Prix au gramme" },
  en: { title: "Metal price required", question: "What is the price of one gram of {metal} in {currency}?", price: "Price per gram" },
  de: { title: "Metallpreis erforderlich", question: "Wie hoch ist der Preis für ein Gramm {metal} in {currency}?", price: "Preis pro Gramm" },
  it: { title: "Prezzo del metallo richiesto", question: "Qual è il prezzo di un grammo di {metal} in {currency}?", price: "Prezzo al grammo" },
  hr: { title: "Potrebna je cijena metala", question: "Kolika je cijena jednog grama metala {metal} u {currency}?", price: "Cijena po gramu" },
  lt: { title: "Reikalinga metalo kaina", question: "Kokia vieno gramo {metal} kaina {currency}?", price: "Kaina už gramą" },
  es: { title: "Precio del metal necesario", question: "¿Cuál es el precio de un gramo de {metal} en {currency}?", price: "Precio por gramo" },
  pt: { title: "Preço do metal necessário", question: "Qual é o preço de um grama de {metal} em {currency}?", price: "Preço por grama" },
  nl: { title: "Metaalprijs vereist", question: "Wat is de prijs van één gram {metal} in {currency}?", price: "Prijs per gram" },
  pl: { title: "Wymagana cena metalu", question: "Jaka jest cena jednego grama metalu {metal} w {currency}?", price: "Cena za gram" },
  ro: { title: "Preț al metalului necesar", question: "Care este prețul unui gram de {metal} în {currency}?", price: "Preț pe gram" },
  cs: { title: "Je potřeba cena kovu", question: "Jaká je cena jednoho gramu kovu {metal} v {currency}?", price: "Cena za gram" },
  sv: { title: "Metallpris krävs", question: "Vad kostar ett gram {metal} i {currency}?", price: "Pris per gram" },
  da: { title: "Metalpris påkrævet", question: "Hvad er prisen for ét gram {metal} i {currency}?", price: "Pris pr. gram" },
};
