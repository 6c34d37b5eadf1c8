// Texts of the file-open error dialog's variant for a file written by a newer
// version of the application, in the fourteen locales.

import type { Locale } from "../i18n/locales";

export interface NewerVersionTexts {
  readonly title: string;
  readonly message: string;
  readonly unchanged: string;
}

export const newerVersionTexts: { readonly [L in Locale]: NewerVersionTexts } = Object.freeze({
  fr: {
    title: "Mise à jour de Nestkeep requise",
    message: "Ce portefeuille a été enregistré avec une version plus récente de Nestkeep. Mettez à jour l’application pour l’ouvrir.",
    unchanged: "Le fichier n’a pas été modifié.",
  },
  en: {
    title: "Nestkeep update required",
    message: "This portfolio was saved with a newer version of Nestkeep. Update the app to open it.",
    unchanged: "The file has not been changed.",
  },
  de: {
    title: "Nestkeep-Update erforderlich",
    message: "Dieses Portfolio wurde mit einer neueren Version von Nestkeep gespeichert. Aktualisieren Sie die App, um es zu öffnen.",
    unchanged: "Die Datei wurde nicht verändert.",
  },
  it: {
    title: "Aggiornamento di Nestkeep necessario",
    message: "Questo portafoglio è stato salvato con una versione più recente di Nestkeep. Aggiorna l’app per aprirlo.",
    unchanged: "Il file non è stato modificato.",
  },
  hr: {
    title: "Potrebno je ažuriranje aplikacije Nestkeep",
    message: "Ovaj je portfelj spremljen novijom verzijom aplikacije Nestkeep. Ažurirajte aplikaciju da biste ga otvorili.",
    unchanged: "Datoteka nije promijenjena.",
  },
  lt: {
    title: "Reikia atnaujinti Nestkeep",
    message: "Šis portfelis išsaugotas naujesne Nestkeep versija. Atnaujinkite programą, kad galėtumėte jį atidaryti.",
    unchanged: "Failas nebuvo pakeistas.",
  },
  es: {
    title: "Es necesario actualizar Nestkeep",
    message: "Esta cartera se guardó con una versión más reciente de Nestkeep. Actualice la aplicación para abrirla.",
    unchanged: "El archivo no se ha modificado.",
  },
  pt: {
    title: "É necessário atualizar o Nestkeep",
    message: "Esta carteira foi guardada com uma versão mais recente do Nestkeep. Atualize a aplicação para a abrir.",
    unchanged: "O ficheiro não foi alterado.",
  },
  nl: {
    title: "Update van Nestkeep vereist",
    message: "Deze portefeuille is opgeslagen met een nieuwere versie van Nestkeep. Werk de app bij om hem te openen.",
    unchanged: "Het bestand is niet gewijzigd.",
  },
  pl: {
    title: "Wymagana aktualizacja Nestkeep",
    message: "Ten portfel został zapisany w nowszej wersji Nestkeep. Zaktualizuj aplikację, aby go otworzyć.",
    unchanged: "Plik nie został zmieniony.",
  },
  ro: {
    title: "Este necesară actualizarea Nestkeep",
    message: "Acest portofoliu a fost salvat cu o versiune mai nouă de Nestkeep. Actualizați aplicația pentru a-l deschide.",
    unchanged: "Fișierul nu a fost modificat.",
  },
  cs: {
    title: "Je vyžadována aktualizace Nestkeep",
    message: "Toto portfolio bylo uloženo novější verzí Nestkeep. Aktualizujte aplikaci, abyste je mohli otevřít.",
    unchanged: "Soubor nebyl změněn.",
  },
  sv: {
    title: "Uppdatering av Nestkeep krävs",
    message: "Den här portföljen sparades med en nyare version av Nestkeep. Uppdatera appen för att öppna den.",
    unchanged: "Filen har inte ändrats.",
  },
  da: {
    title: "Opdatering af Nestkeep påkrævet",
    message: "Denne portefølje blev gemt med en nyere version af Nestkeep. Opdater appen for at åbne den.",
    unchanged: "Filen er ikke blevet ændret.",
  },
});

/** The row of `locale`; an unknown locale reads the English row. */
export function newerVersionTextsFor(locale: string): NewerVersionTexts {
  return Object.prototype.hasOwnProperty.call(newerVersionTexts, locale)
    ? newerVersionTexts[locale as Locale]
    : newerVersionTexts.en;
}
