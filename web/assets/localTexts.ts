// Texts that belong to one component of this folder rather than to the
// message catalogue, in the fourteen locales.

import type { Locale } from "../i18n/locales";

type LocaleTexts = { readonly [L in Locale]: string };

/** The "Next occurrence" label of the budget, shown on expense cards. */
export const nextOccurrenceLabel: LocaleTexts = {
  fr: "Prochaine échéance",
  en: "Next occurrence",
  de: "Nächste Fälligkeit",
  it: "Prossima scadenza",
  hr: "Sljedeće dospijeće",
  lt: "Kitas mokėjimas",
  es: "Próximo vencimiento",
  pt: "Próximo vencimento",
  nl: "Volgende vervaldatum",
  pl: "Następny termin",
  ro: "Următoarea scadență",
  cs: "Příští splatnost",
  sv: "Nästa förfallodag",
  da: "Næste forfaldsdato",
};

export interface ContainerDeleteTexts {
  readonly supports: string;
  readonly items: string;
  readonly history: string;
}

export const containerDeleteTexts: { readonly [L in Locale]: ContainerDeleteTexts } = {
  fr: {
    supports: "Supprimer aussi les supports associés",
    items: "Supprimer aussi les actifs et passifs associés",
    history: "Supprimer aussi les actifs et passifs de l’historique",
  },
  en: {
    supports: "Also delete associated supports",
    items: "Also delete associated assets and liabilities",
    history: "Also delete assets and liabilities from history",
  },
  de: {
    supports: "Zugehörige Konten ebenfalls löschen",
    items: "Zugehörige Vermögenswerte und Verbindlichkeiten ebenfalls löschen",
    history: "Vermögenswerte und Verbindlichkeiten auch aus dem Verlauf löschen",
  },
  it: {
    supports: "Elimina anche i conti associati",
    items: "Elimina anche le attività e passività associate",
    history: "Elimina anche le attività e passività dallo storico",
  },
  hr: {
    supports: "Izbriši i povezane račune",
    items: "Izbriši i povezanu imovinu i obveze",
    history: "Izbriši imovinu i obveze i iz povijesti",
  },
  lt: {
    supports: "Taip pat ištrinti susijusias sąskaitas",
    items: "Taip pat ištrinti susijusį turtą ir įsipareigojimus",
    history: "Taip pat ištrinti turtą ir įsipareigojimus iš istorijos",
  },
  es: {
    supports: "Eliminar también las cuentas asociadas",
    items: "Eliminar también los activos y pasivos asociados",
    history: "Eliminar también los activos y pasivos del historial",
  },
  pt: {
    supports: "Eliminar também as contas associadas",
    items: "Eliminar também os ativos e passivos associados",
    history: "Eliminar também os ativos e passivos do histórico",
  },
  nl: {
    supports: "Ook gekoppelde rekeningen verwijderen",
    items: "Ook gekoppelde bezittingen en schulden verwijderen",
    history: "Bezittingen en schulden ook uit de geschiedenis verwijderen",
  },
  pl: {
    supports: "Usuń także powiązane rachunki",
    items: "Usuń także powiązane aktywa i zobowiązania",
    history: "Usuń także aktywa i zobowiązania z historii",
  },
  ro: {
    supports: "Șterge și conturile asociate",
    items: "Șterge și activele și datoriile asociate",
    history: "Șterge activele și datoriile și din istoric",
  },
  cs: {
    supports: "Smazat také přidružené účty",
    items: "Smazat také přidružená aktiva a závazky",
    history: "Smazat aktiva a závazky také z historie",
  },
  sv: {
    supports: "Ta även bort tillhörande konton",
    items: "Ta även bort tillhörande tillgångar och skulder",
    history: "Ta även bort tillgångar och skulder från historiken",
  },
  da: {
    supports: "Slet også tilknyttede konti",
    items: "Slet også tilknyttede aktiver og gæld",
    history: "Slet også aktiver og gæld fra historikken",
  },
};

export interface JournalPurgeTexts {
  readonly purge: string;
  readonly owners: string;
  readonly partialRefresh: string;
  readonly unavailable: string;
  readonly recovery: string;
}

export const journalPurgeTexts: { readonly [L in Locale]: JournalPurgeTexts } = {
  fr: {
    purge: "Effacer cet historique supprime aussi les points du portefeuille et des propriétaires concernés qui ne peuvent pas être recalculés. Confirmer accepte aussi cette suppression.",
    owners: "Propriétaires potentiellement concernés :",
    partialRefresh: "Actualisation partielle : certains services n’ont pas répondu. Les valeurs précédentes ont été conservées pour les données concernées.",
    unavailable: "Historique : dernières valeurs connues. L’historique ancien utilise la devise principale du portefeuille au moment de la conversion pour toute sa période. Les points sans données ou taux suffisants sont indisponibles.",
    recovery: "Une copie de récupération garde sa protection d’origine : un ancien mot de passe, ou aucun chiffrement.",
  },
  en: {
    purge: "Erasing this history also removes affected portfolio and owner points that cannot be recalculated. Confirming also accepts this removal.",
    owners: "Potentially affected owners:",
    partialRefresh: "Partial refresh: some services did not respond. Previous values were retained for the affected data.",
    unavailable: "History: last known values. Legacy history uses the portfolio’s primary currency at conversion for its entire period. Points lacking sufficient data or rates are unavailable.",
    recovery: "A recovery copy keeps its original protection: an old password, or no encryption.",
  },
  de: {
    purge: "Das Löschen dieses Verlaufs entfernt auch betroffene Portfolio- und Eigentümerpunkte, die nicht neu berechnet werden können. Mit der Bestätigung akzeptieren Sie auch diese Entfernung.",
    owners: "Möglicherweise betroffene Eigentümer:",
    partialRefresh: "Teilweise Aktualisierung: Einige Dienste haben nicht geantwortet. Für die betroffenen Daten wurden die vorherigen Werte beibehalten.",
    unavailable: "Verlauf: letzte bekannte Werte. Der alte Verlauf verwendet für seinen gesamten Zeitraum die Hauptwährung des Portfolios zum Zeitpunkt der Umrechnung. Punkte ohne ausreichende Daten oder Kurse sind nicht verfügbar.",
    recovery: "Eine Wiederherstellungskopie behält ihren ursprünglichen Schutz: ein altes Passwort oder keine Verschlüsselung.",
  },
  it: {
    purge: "Cancellare questo storico rimuove anche i punti del portafoglio e dei titolari interessati che non possono essere ricalcolati. Confermando si accetta anche questa rimozione.",
    owners: "Titolari potenzialmente interessati:",
    partialRefresh: "Aggiornamento parziale: alcuni servizi non hanno risposto. Per i dati interessati sono stati mantenuti i valori precedenti.",
    unavailable: "Storico: ultimi valori noti. Lo storico precedente usa la valuta principale del portafoglio al momento della conversione per tutto il periodo. I punti senza dati o tassi sufficienti non sono disponibili.",
    recovery: "Una copia di recupero mantiene la protezione originale: una vecchia password o nessuna crittografia.",
  },
  hr: {
    purge: "Brisanjem ove povijesti uklanjaju se i pogođene točke portfelja i vlasnika koje se ne mogu ponovno izračunati. Potvrdom prihvaćate i to uklanjanje.",
    owners: "Potencijalno pogođeni vlasnici:",
    partialRefresh: "Djelomično osvježavanje: neke usluge nisu odgovorile. Za pogođene podatke zadržane su prethodne vrijednosti.",
    unavailable: "Povijest: posljednje poznate vrijednosti. Stara povijest za cijelo razdoblje koristi glavnu valutu portfelja u trenutku pretvorbe. Točke bez dovoljno podataka ili tečajeva nisu dostupne.",
    recovery: "Kopija za oporavak zadržava izvornu zaštitu: staru lozinku ili bez šifriranja.",
  },
  lt: {
    purge: "Ištrynus šią istoriją taip pat pašalinami paveikti portfelio ir savininkų taškai, kurių negalima perskaičiuoti. Patvirtindami sutinkate ir su šiuo pašalinimu.",
    owners: "Galimai paveikti savininkai:",
    partialRefresh: "Dalinis atnaujinimas: kai kurios paslaugos neatsakė. Paveiktiems duomenims išsaugotos ankstesnės reikšmės.",
    unavailable: "Istorija: paskutinės žinomos reikšmės. Senoji istorija visam laikotarpiui naudoja pagrindinę portfelio valiutą konvertavimo metu. Taškai be pakankamų duomenų ar kursų nepasiekiami.",
    recovery: "Atkūrimo kopija išlaiko pradinę apsaugą: seną slaptažodį arba jokio šifravimo.",
  },
  es: {
    purge: "Borrar este historial también elimina los puntos de la cartera y de los titulares afectados que no se pueden recalcular. Al confirmar también acepta esta eliminación.",
    owners: "Titulares potencialmente afectados:",
    partialRefresh: "Actualización parcial: algunos servicios no respondieron. Se conservaron los valores anteriores para los datos afectados.",
    unavailable: "Historial: últimos valores conocidos. El historial antiguo usa la moneda principal de la cartera en el momento de la conversión para todo su periodo. Los puntos sin datos o tipos suficientes no están disponibles.",
    recovery: "Una copia de recuperación conserva su protección original: una contraseña antigua o ningún cifrado.",
  },
  pt: {
    purge: "Apagar este histórico também remove os pontos da carteira e dos titulares afetados que não podem ser recalculados. Ao confirmar, aceita também esta remoção.",
    owners: "Titulares potencialmente afetados:",
    partialRefresh: "Atualização parcial: alguns serviços não responderam. Os valores anteriores foram mantidos para os dados afetados.",
    unavailable: "Histórico: últimos valores conhecidos. O histórico antigo usa a moeda principal da carteira no momento da conversão para todo o período. Os pontos sem dados ou taxas suficientes não estão disponíveis.",
    recovery: "Uma cópia de recuperação mantém a sua proteção original: uma palavra-passe antiga ou nenhuma encriptação.",
  },
  nl: {
    purge: "Het wissen van deze geschiedenis verwijdert ook getroffen punten van het portefeuille en de eigenaren die niet opnieuw berekend kunnen worden. Door te bevestigen aanvaardt u ook deze verwijdering.",
    owners: "Mogelijk getroffen eigenaren:",
    partialRefresh: "Gedeeltelijke vernieuwing: sommige diensten reageerden niet. Voor de betrokken gegevens zijn de vorige waarden behouden.",
    unavailable: "Geschiedenis: laatst bekende waarden. De oude geschiedenis gebruikt voor de hele periode de hoofdvaluta van het portefeuille op het moment van omrekening. Punten zonder voldoende gegevens of koersen zijn niet beschikbaar.",
    recovery: "Een herstelkopie behoudt zijn oorspronkelijke beveiliging: een oud wachtwoord of geen versleuteling.",
  },
  pl: {
    purge: "Usunięcie tej historii usuwa również punkty portfela i właścicieli, których nie można przeliczyć. Potwierdzając, akceptujesz także to usunięcie.",
    owners: "Potencjalnie dotknięci właściciele:",
    partialRefresh: "Częściowe odświeżenie: niektóre usługi nie odpowiedziały. Dla danych, których to dotyczy, zachowano poprzednie wartości.",
    unavailable: "Historia: ostatnie znane wartości. Dawna historia używa głównej waluty portfela z chwili przeliczenia dla całego okresu. Punkty bez wystarczających danych lub kursów są niedostępne.",
    recovery: "Kopia odzyskiwania zachowuje pierwotne zabezpieczenie: stare hasło lub brak szyfrowania.",
  },
  ro: {
    purge: "Ștergerea acestui istoric elimină și punctele portofoliului și ale proprietarilor afectate care nu pot fi recalculate. Confirmarea acceptă și această eliminare.",
    owners: "Proprietari potențial afectați:",
    partialRefresh: "Actualizare parțială: unele servicii nu au răspuns. Valorile anterioare au fost păstrate pentru datele afectate.",
    unavailable: "Istoric: ultimele valori cunoscute. Istoricul vechi folosește moneda principală a portofoliului de la momentul conversiei pentru întreaga perioadă. Punctele fără date sau cursuri suficiente nu sunt disponibile.",
    recovery: "O copie de recuperare își păstrează protecția inițială: o parolă veche sau nicio criptare.",
  },
  cs: {
    purge: "Vymazáním této historie se odstraní také dotčené body portfolia a vlastníků, které nelze přepočítat. Potvrzením přijímáte i toto odstranění.",
    owners: "Potenciálně dotčení vlastníci:",
    partialRefresh: "Částečná aktualizace: některé služby neodpověděly. U dotčených údajů byly ponechány předchozí hodnoty.",
    unavailable: "Historie: poslední známé hodnoty. Stará historie používá pro celé období hlavní měnu portfolia v okamžiku převodu. Body bez dostatečných údajů nebo kurzů nejsou k dispozici.",
    recovery: "Záložní kopie si zachovává původní ochranu: staré heslo, nebo žádné šifrování.",
  },
  sv: {
    purge: "Att radera denna historik tar även bort berörda punkter för portföljen och ägarna som inte kan räknas om. Genom att bekräfta godkänner du även denna borttagning.",
    owners: "Ägare som kan beröras:",
    partialRefresh: "Delvis uppdatering: vissa tjänster svarade inte. Tidigare värden behölls för berörda data.",
    unavailable: "Historik: senast kända värden. Den äldre historiken använder portföljens huvudvaluta vid omräkningen för hela perioden. Punkter utan tillräckliga data eller kurser är inte tillgängliga.",
    recovery: "En återställningskopia behåller sitt ursprungliga skydd: ett gammalt lösenord eller ingen kryptering.",
  },
  da: {
    purge: "Sletning af denne historik fjerner også berørte punkter for porteføljen og ejerne, som ikke kan genberegnes. Ved at bekræfte accepterer du også denne fjernelse.",
    owners: "Ejere, der kan være berørt:",
    partialRefresh: "Delvis opdatering: nogle tjenester svarede ikke. De tidligere værdier blev bevaret for de berørte data.",
    unavailable: "Historik: senest kendte værdier. Den ældre historik bruger porteføljens hovedvaluta på konverteringstidspunktet for hele perioden. Punkter uden tilstrækkelige data eller kurser er ikke tilgængelige.",
    recovery: "En gendannelseskopi bevarer sin oprindelige beskyttelse: en gammel adgangskode eller ingen kryptering.",
  },
};
