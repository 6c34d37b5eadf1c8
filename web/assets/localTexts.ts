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
    owners: "Propriétaires potentiellement concernés :",
    partialRefresh: "Actualisation partielle : certains services n’ont pas répondu. Les valeurs précédentes ont été conservées pour les données concernées.",
    unavailable: "Historique : dernières valeurs connues. L’historique ancien utilise la devise principale du portefeuille au moment de la conversion pour toute sa période. Les points sans données ou taux suffisants sont indisponibles.",
    recovery: "Une copie de récupération garde sa protection d’origine : un ancien mot de passe, ou aucun chiffrement.",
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

export interface PropertiesTexts {
  readonly aiTitle: string;
  readonly general: string;
  readonly owners: string;
  readonly exchangeRates: string;
  readonly preciousMetals: string;
  readonly ai: string;
  readonly history: string;
  readonly encryption: string;
  readonly localPermissionsTitle: string;
  readonly localAllowRead: string;
  readonly localAllowWrite: string;
  readonly externalPermissionsTitle: string;
  readonly mcpAllowRead: string;
  readonly mcpAllowWrite: string;
  readonly portfolioPermissionsHint: string;
}

/** The tab summaries and AI permission texts of the portfolio properties dialog. */
export const propertiesTexts: { readonly [L in Locale]: PropertiesTexts } = {
  fr: {
    aiTitle: "Intelligence artificielle",
    general: "Nom, devise et enregistrement",
    owners: "Personnes, structures et propriétaire principal",
    exchangeRates: "Conversions entre devises",
    preciousMetals: "Prix de référence de chaque métal",
    ai: "Autorisations de consultation et de modification",
    history: "Suivi du Vorevi et records",
    encryption: "Protection du fichier Vorevi",
    localPermissionsTitle: "IA locale",
    localAllowRead: "Autoriser la consultation par l’IA locale",
    localAllowWrite: "Autoriser les modifications par l’IA locale",
    externalPermissionsTitle: "IA externe (MCP)",
    mcpAllowRead: "Autoriser la consultation via MCP",
    mcpAllowWrite: "Autoriser les modifications via MCP",
    portfolioPermissionsHint: "Ces autorisations sont enregistrées dans ce portefeuille et le suivent d’un appareil à l’autre. Les outils d’IA ne peuvent pas les modifier.",
  },
  en: {
    aiTitle: "Artificial intelligence",
    general: "Name, currency and saving",
    owners: "People, structures and primary owner",
    exchangeRates: "Conversions between currencies",
    preciousMetals: "Reference price for each metal",
    ai: "Viewing and modification permissions",
    history: "Vorevi tracking and records",
    encryption: "Vorevi file protection",
    localPermissionsTitle: "Local AI",
    localAllowRead: "Allow viewing by the local AI",
    localAllowWrite: "Allow modifications by the local AI",
    externalPermissionsTitle: "External AI (MCP)",
    mcpAllowRead: "Allow viewing via MCP",
    mcpAllowWrite: "Allow modifications via MCP",
    portfolioPermissionsHint: "These permissions are stored in this wealth portfolio and follow it between devices. AI tools cannot change these permissions.",
  },
  de: {
    aiTitle: "Künstliche Intelligenz",
    general: "Name, Währung und Speichern",
    owners: "Personen, Strukturen und Haupteigentümer",
    exchangeRates: "Umrechnungen zwischen Währungen",
    preciousMetals: "Referenzpreis für jedes Metall",
    ai: "Berechtigungen zum Ansehen und Ändern",
    history: "Vorevi-Verlauf und Rekorde",
    encryption: "Schutz der Vorevi-Datei",
    localPermissionsTitle: "Lokale KI",
    localAllowRead: "Ansehen durch die lokale KI erlauben",
    localAllowWrite: "Änderungen durch die lokale KI erlauben",
    externalPermissionsTitle: "Externe KI (MCP)",
    mcpAllowRead: "Ansehen über MCP erlauben",
    mcpAllowWrite: "Änderungen über MCP erlauben",
    portfolioPermissionsHint: "Diese Berechtigungen werden in diesem Portfolio gespeichert und begleiten es auf andere Geräte. KI-Werkzeuge können sie nicht ändern.",
  },
  it: {
    aiTitle: "Intelligenza artificiale",
    general: "Nome, valuta e salvataggio",
    owners: "Persone, strutture e titolare principale",
    exchangeRates: "Conversioni tra valute",
    preciousMetals: "Prezzo di riferimento di ogni metallo",
    ai: "Permessi di consultazione e modifica",
    history: "Monitoraggio del Vorevi e record",
    encryption: "Protezione del file Vorevi",
    localPermissionsTitle: "IA locale",
    localAllowRead: "Consenti la consultazione all’IA locale",
    localAllowWrite: "Consenti le modifiche all’IA locale",
    externalPermissionsTitle: "IA esterna (MCP)",
    mcpAllowRead: "Consenti la consultazione tramite MCP",
    mcpAllowWrite: "Consenti le modifiche tramite MCP",
    portfolioPermissionsHint: "Questi permessi sono salvati in questo portafoglio e lo seguono tra i dispositivi. Gli strumenti di IA non possono modificarli.",
  },
  hr: {
    aiTitle: "Umjetna inteligencija",
    general: "Naziv, valuta i spremanje",
    owners: "Osobe, strukture i glavni vlasnik",
    exchangeRates: "Pretvorbe između valuta",
    preciousMetals: "Referentna cijena svakog metala",
    ai: "Dopuštenja za pregled i izmjene",
    history: "Praćenje Vorevija i rekordi",
    encryption: "Zaštita Vorevi datoteke",
    localPermissionsTitle: "Lokalna UI",
    localAllowRead: "Dopusti pregled lokalnoj UI",
    localAllowWrite: "Dopusti izmjene lokalnoj UI",
    externalPermissionsTitle: "Vanjska UI (MCP)",
    mcpAllowRead: "Dopusti pregled putem MCP-a",
    mcpAllowWrite: "Dopusti izmjene putem MCP-a",
    portfolioPermissionsHint: "Ova su dopuštenja spremljena u ovom portfelju i prate ga između uređaja. Alati UI ne mogu ih mijenjati.",
  },
  lt: {
    aiTitle: "Dirbtinis intelektas",
    general: "Pavadinimas, valiuta ir įrašymas",
    owners: "Asmenys, struktūros ir pagrindinis savininkas",
    exchangeRates: "Valiutų konvertavimas",
    preciousMetals: "Kiekvieno metalo orientacinė kaina",
    ai: "Peržiūros ir keitimo leidimai",
    history: "Vorevi stebėjimas ir rekordai",
    encryption: "Vorevi failo apsauga",
    localPermissionsTitle: "Vietinis DI",
    localAllowRead: "Leisti vietiniam DI peržiūrėti",
    localAllowWrite: "Leisti vietiniam DI keisti",
    externalPermissionsTitle: "Išorinis DI (MCP)",
    mcpAllowRead: "Leisti peržiūrėti per MCP",
    mcpAllowWrite: "Leisti keisti per MCP",
    portfolioPermissionsHint: "Šie leidimai saugomi šiame portfelyje ir keliauja su juo tarp įrenginių. DI įrankiai negali jų pakeisti.",
  },
  es: {
    aiTitle: "Inteligencia artificial",
    general: "Nombre, moneda y guardado",
    owners: "Personas, estructuras y titular principal",
    exchangeRates: "Conversiones entre monedas",
    preciousMetals: "Precio de referencia de cada metal",
    ai: "Permisos de consulta y modificación",
    history: "Seguimiento del Vorevi y récords",
    encryption: "Protección del archivo Vorevi",
    localPermissionsTitle: "IA local",
    localAllowRead: "Permitir la consulta por la IA local",
    localAllowWrite: "Permitir modificaciones por la IA local",
    externalPermissionsTitle: "IA externa (MCP)",
    mcpAllowRead: "Permitir la consulta mediante MCP",
    mcpAllowWrite: "Permitir modificaciones mediante MCP",
    portfolioPermissionsHint: "Estos permisos se guardan en esta cartera y la acompañan entre dispositivos. Las herramientas de IA no pueden cambiarlos.",
  },
  pt: {
    aiTitle: "Inteligência artificial",
    general: "Nome, moeda e gravação",
    owners: "Pessoas, estruturas e titular principal",
    exchangeRates: "Conversões entre moedas",
    preciousMetals: "Preço de referência de cada metal",
    ai: "Permissões de consulta e alteração",
    history: "Acompanhamento do Vorevi e recordes",
    encryption: "Proteção do ficheiro Vorevi",
    localPermissionsTitle: "IA local",
    localAllowRead: "Permitir a consulta pela IA local",
    localAllowWrite: "Permitir alterações pela IA local",
    externalPermissionsTitle: "IA externa (MCP)",
    mcpAllowRead: "Permitir a consulta via MCP",
    mcpAllowWrite: "Permitir alterações via MCP",
    portfolioPermissionsHint: "Estas permissões são guardadas nesta carteira e acompanham-na entre dispositivos. As ferramentas de IA não as podem alterar.",
  },
  nl: {
    aiTitle: "Kunstmatige intelligentie",
    general: "Naam, valuta en opslaan",
    owners: "Personen, structuren en hoofdeigenaar",
    exchangeRates: "Omrekeningen tussen valuta",
    preciousMetals: "Referentieprijs per metaal",
    ai: "Rechten om te bekijken en te wijzigen",
    history: "Vorevi-opvolging en records",
    encryption: "Beveiliging van het Vorevi-bestand",
    localPermissionsTitle: "Lokale AI",
    localAllowRead: "Bekijken door de lokale AI toestaan",
    localAllowWrite: "Wijzigingen door de lokale AI toestaan",
    externalPermissionsTitle: "Externe AI (MCP)",
    mcpAllowRead: "Bekijken via MCP toestaan",
    mcpAllowWrite: "Wijzigingen via MCP toestaan",
    portfolioPermissionsHint: "Deze rechten worden in deze portefeuille opgeslagen en reizen mee tussen apparaten. AI-hulpmiddelen kunnen ze niet wijzigen.",
  },
  pl: {
    aiTitle: "Sztuczna inteligencja",
    general: "Nazwa, waluta i zapisywanie",
    owners: "Osoby, struktury i główny właściciel",
    exchangeRates: "Przeliczenia między walutami",
    preciousMetals: "Cena referencyjna każdego metalu",
    ai: "Uprawnienia do przeglądania i zmian",
    history: "Śledzenie Vorevi i rekordy",
    encryption: "Ochrona pliku Vorevi",
    localPermissionsTitle: "Lokalna AI",
    localAllowRead: "Zezwalaj lokalnej AI na przeglądanie",
    localAllowWrite: "Zezwalaj lokalnej AI na zmiany",
    externalPermissionsTitle: "Zewnętrzna AI (MCP)",
    mcpAllowRead: "Zezwalaj na przeglądanie przez MCP",
    mcpAllowWrite: "Zezwalaj na zmiany przez MCP",
    portfolioPermissionsHint: "Te uprawnienia są zapisane w tym portfelu i towarzyszą mu na innych urządzeniach. Narzędzia AI nie mogą ich zmienić.",
  },
  ro: {
    aiTitle: "Inteligență artificială",
    general: "Nume, monedă și salvare",
    owners: "Persoane, structuri și proprietar principal",
    exchangeRates: "Conversii între monede",
    preciousMetals: "Preț de referință pentru fiecare metal",
    ai: "Permisiuni de vizualizare și modificare",
    history: "Urmărirea Vorevi și recorduri",
    encryption: "Protecția fișierului Vorevi",
    localPermissionsTitle: "IA locală",
    localAllowRead: "Permite vizualizarea de către IA locală",
    localAllowWrite: "Permite modificări de către IA locală",
    externalPermissionsTitle: "IA externă (MCP)",
    mcpAllowRead: "Permite vizualizarea prin MCP",
    mcpAllowWrite: "Permite modificări prin MCP",
    portfolioPermissionsHint: "Aceste permisiuni sunt salvate în acest portofoliu și îl însoțesc pe alte dispozitive. Instrumentele IA nu le pot modifica.",
  },
  cs: {
    aiTitle: "Umělá inteligence",
    general: "Název, měna a ukládání",
    owners: "Osoby, struktury a hlavní vlastník",
    exchangeRates: "Převody mezi měnami",
    preciousMetals: "Referenční cena každého kovu",
    ai: "Oprávnění k zobrazení a úpravám",
    history: "Sledování Vorevi a rekordy",
    encryption: "Ochrana souboru Vorevi",
    localPermissionsTitle: "Místní AI",
    localAllowRead: "Povolit místní AI prohlížet portfolio",
    localAllowWrite: "Povolit místní AI provádět úpravy",
    externalPermissionsTitle: "Externí AI (MCP)",
    mcpAllowRead: "Povolit zobrazení přes MCP",
    mcpAllowWrite: "Povolit úpravy přes MCP",
    portfolioPermissionsHint: "Tato oprávnění jsou uložena v tomto portfoliu a provázejí ho mezi zařízeními. Nástroje AI je nemohou změnit.",
  },
  sv: {
    aiTitle: "Artificiell intelligens",
    general: "Namn, valuta och sparande",
    owners: "Personer, strukturer och huvudägare",
    exchangeRates: "Omräkningar mellan valutor",
    preciousMetals: "Referenspris för varje metall",
    ai: "Behörigheter att visa och ändra",
    history: "Vorevi-uppföljning och rekord",
    encryption: "Skydd av Vorevi-filen",
    localPermissionsTitle: "Lokal AI",
    localAllowRead: "Låt den lokala AI:n läsa portföljen",
    localAllowWrite: "Låt den lokala AI:n göra ändringar",
    externalPermissionsTitle: "Extern AI (MCP)",
    mcpAllowRead: "Tillåt läsning via MCP",
    mcpAllowWrite: "Tillåt ändringar via MCP",
    portfolioPermissionsHint: "Dessa behörigheter sparas i denna portfölj och följer med den mellan enheter. AI-verktyg kan inte ändra dem.",
  },
  da: {
    aiTitle: "Kunstig intelligens",
    general: "Navn, valuta og gemning",
    owners: "Personer, strukturer og hovedejer",
    exchangeRates: "Omregninger mellem valutaer",
    preciousMetals: "Referencepris for hvert metal",
    ai: "Tilladelser til visning og ændring",
    history: "Vorevi-opfølgning og rekorder",
    encryption: "Beskyttelse af Vorevi-filen",
    localPermissionsTitle: "Lokal AI",
    localAllowRead: "Tillad, at den lokale AI læser porteføljen",
    localAllowWrite: "Tillad, at den lokale AI foretager ændringer",
    externalPermissionsTitle: "Ekstern AI (MCP)",
    mcpAllowRead: "Tillad læsning via MCP",
    mcpAllowWrite: "Tillad ændringer via MCP",
    portfolioPermissionsHint: "Disse tilladelser gemmes i denne portefølje og følger den mellem enheder. AI-værktøjer kan ikke ændre dem.",
  },
};
