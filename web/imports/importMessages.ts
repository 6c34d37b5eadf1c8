// The texts the intelligent import shows for a failed analysis, one per
// message key of `importErrorMessageKey`, in the fourteen locales.

import type { Locale } from "../i18n/locales";
import type { ImportMessageKey } from "./importDiagnostics";

type ImportMessages = Readonly<Record<ImportMessageKey, string>>;

const en: ImportMessages = {
  sourceError: "This file format is not supported.",
  sourceLimit:
    "Technical limit exceeded: 5 MiB, 50 PDF pages, 200,000 characters or 30 seconds of PDF reading. Nothing was truncated.",
  textError:
    "Text is empty, binary or uses an unsupported encoding. Use UTF-8 or UTF-16 with BOM; OFX also accepts declared Windows-1252.",
  pdfImageError: "This PDF contains a page without extractable text. Image or mixed PDFs are not supported yet.",
  pdfError: "This PDF is invalid, password protected or cannot be read.",
  clipboardError: "The clipboard is unavailable or contains no usable PNG, JPEG or WebP image.",
  imageError: "Choose a valid PNG, JPEG or WebP image, at most 5 MiB and 4,096 pixels per side.",
  incompatibleError: "The model does not support this source or structured output.",
  absentError: "No local model available. Install and select a model in AI settings.",
  engineStartTimeoutError: "The local engine did not start in time. Check AI settings and start the analysis again.",
  timeoutError: "Analysis timed out. Retry with a smaller source.",
  cancelled: "Analysis cancelled.",
  responseError: "The response is incomplete or invalid. No validated analysis; retry.",
  contextError: "The source and context exceed model capacity. Select a smaller source.",
  stoppedError: "The local engine stopped. Start the analysis again.",
  httpError: "The engine rejected the request. Check model settings.",
  unavailableError: "The local engine is unavailable or busy. Check AI settings and retry.",
};

const fr: ImportMessages = {
  sourceError: "Ce format de fichier n’est pas pris en charge.",
  sourceLimit:
    "Limite technique dépassée : 5 Mio, 50 pages PDF, 200 000 caractères ou 30 secondes de lecture PDF. Rien n’a été tronqué.",
  textError:
    "Le texte est vide, binaire ou utilise un encodage non pris en charge. Utilisez UTF-8 ou UTF-16 avec BOM ; l’OFX accepte aussi Windows-1252 déclaré.",
  pdfImageError: "Ce PDF contient une page sans texte extractible. Les PDF image ou mixtes ne sont pas encore pris en charge.",
  pdfError: "Ce PDF est invalide, protégé par mot de passe ou illisible.",
  clipboardError: "Le presse-papiers est indisponible ou ne contient aucune image PNG, JPEG ou WebP utilisable.",
  imageError: "Choisissez une image PNG, JPEG ou WebP valide, de 5 Mio au plus et de 4 096 pixels au plus par côté.",
  incompatibleError: "Le modèle ne prend pas en charge cette source ou la sortie structurée.",
  absentError: "Aucun modèle local disponible. Installez et sélectionnez un modèle dans les paramètres IA.",
  engineStartTimeoutError: "Le moteur local n’a pas démarré à temps. Vérifiez les paramètres IA et relancez l’analyse.",
  timeoutError: "Délai d’analyse dépassé. Réessayez avec une source plus petite.",
  cancelled: "Analyse annulée.",
  responseError: "La réponse est incomplète ou invalide. Aucune analyse validée ; réessayez.",
  contextError: "La source et le contexte dépassent la capacité du modèle. Choisissez une source plus petite.",
  stoppedError: "Le moteur local s’est arrêté. Relancez l’analyse.",
  httpError: "Le moteur a refusé la requête. Vérifiez les réglages du modèle.",
  unavailableError: "Le moteur local est indisponible ou occupé. Vérifiez les paramètres IA et réessayez.",
};

const de: ImportMessages = {
  sourceError: "Dieses Dateiformat wird nicht unterstützt.",
  sourceLimit:
    "Technisches Limit überschritten: 5 MiB, 50 PDF-Seiten, 200.000 Zeichen oder 30 Sekunden PDF-Lesezeit. Nichts wurde gekürzt.",
  textError:
    "Der Text ist leer, binär oder nutzt eine nicht unterstützte Kodierung. Verwenden Sie UTF-8 oder UTF-16 mit BOM; OFX akzeptiert auch deklariertes Windows-1252.",
  pdfImageError: "Dieses PDF enthält eine Seite ohne extrahierbaren Text. Bild- oder gemischte PDFs werden noch nicht unterstützt.",
  pdfError: "Dieses PDF ist ungültig, passwortgeschützt oder nicht lesbar.",
  clipboardError: "Die Zwischenablage ist nicht verfügbar oder enthält kein verwendbares PNG-, JPEG- oder WebP-Bild.",
  imageError: "Wählen Sie ein gültiges PNG-, JPEG- oder WebP-Bild mit höchstens 5 MiB und 4.096 Pixeln pro Seite.",
  incompatibleError: "Das Modell unterstützt diese Quelle oder strukturierte Ausgabe nicht.",
  absentError: "Kein lokales Modell verfügbar. Installieren und wählen Sie ein Modell in den KI-Einstellungen.",
  engineStartTimeoutError: "Die lokale Engine ist nicht rechtzeitig gestartet. Prüfen Sie die KI-Einstellungen und starten Sie die Analyse erneut.",
  timeoutError: "Zeitüberschreitung der Analyse. Versuchen Sie es mit einer kleineren Quelle.",
  cancelled: "Analyse abgebrochen.",
  responseError: "Die Antwort ist unvollständig oder ungültig. Keine validierte Analyse; versuchen Sie es erneut.",
  contextError: "Quelle und Kontext übersteigen die Kapazität des Modells. Wählen Sie eine kleinere Quelle.",
  stoppedError: "Die lokale Engine wurde beendet. Starten Sie die Analyse erneut.",
  httpError: "Die Engine hat die Anfrage abgelehnt. Prüfen Sie die Modelleinstellungen.",
  unavailableError: "Die lokale Engine ist nicht verfügbar oder ausgelastet. Prüfen Sie die KI-Einstellungen und versuchen Sie es erneut.",
};

const it: ImportMessages = {
  sourceError: "Questo formato di file non è supportato.",
  sourceLimit:
    "Limite tecnico superato: 5 MiB, 50 pagine PDF, 200.000 caratteri o 30 secondi di lettura PDF. Nulla è stato troncato.",
  textError:
    "Il testo è vuoto, binario o usa una codifica non supportata. Usa UTF-8 o UTF-16 con BOM; l’OFX accetta anche Windows-1252 dichiarato.",
  pdfImageError: "Questo PDF contiene una pagina senza testo estraibile. I PDF immagine o misti non sono ancora supportati.",
  pdfError: "Questo PDF non è valido, è protetto da password o non è leggibile.",
  clipboardError: "Gli appunti non sono disponibili o non contengono un’immagine PNG, JPEG o WebP utilizzabile.",
  imageError: "Scegli un’immagine PNG, JPEG o WebP valida, di al massimo 5 MiB e 4.096 pixel per lato.",
  incompatibleError: "Il modello non supporta questa fonte o l’output strutturato.",
  absentError: "Nessun modello locale disponibile. Installa e seleziona un modello nelle impostazioni IA.",
  engineStartTimeoutError: "Il motore locale non si è avviato in tempo. Controlla le impostazioni IA e avvia di nuovo l’analisi.",
  timeoutError: "Tempo di analisi scaduto. Riprova con una fonte più piccola.",
  cancelled: "Analisi annullata.",
  responseError: "La risposta è incompleta o non valida. Nessuna analisi convalidata; riprova.",
  contextError: "La fonte e il contesto superano la capacità del modello. Scegli una fonte più piccola.",
  stoppedError: "Il motore locale si è arrestato. Avvia di nuovo l’analisi.",
  httpError: "Il motore ha rifiutato la richiesta. Controlla le impostazioni del modello.",
  unavailableError: "Il motore locale non è disponibile o è occupato. Controlla le impostazioni IA e riprova.",
};

const hr: ImportMessages = {
  sourceError: "Ovaj format datoteke nije podržan.",
  sourceLimit:
    "Prekoračeno tehničko ograničenje: 5 MiB, 50 PDF stranica, 200.000 znakova ili 30 sekundi čitanja PDF-a. Ništa nije skraćeno.",
  textError:
    "Tekst je prazan, binaran ili koristi nepodržano kodiranje. Koristite UTF-8 ili UTF-16 s BOM-om; OFX prihvaća i deklarirani Windows-1252.",
  pdfImageError: "Ovaj PDF sadrži stranicu bez teksta koji se može izdvojiti. Slikovni ili mješoviti PDF-ovi još nisu podržani.",
  pdfError: "Ovaj PDF nije valjan, zaštićen je lozinkom ili se ne može pročitati.",
  clipboardError: "Međuspremnik nije dostupan ili ne sadrži upotrebljivu PNG, JPEG ili WebP sliku.",
  imageError: "Odaberite valjanu PNG, JPEG ili WebP sliku, najviše 5 MiB i 4.096 piksela po stranici.",
  incompatibleError: "Model ne podržava ovaj izvor ili strukturirani izlaz.",
  absentError: "Nema dostupnog lokalnog modela. Instalirajte i odaberite model u postavkama umjetne inteligencije.",
  engineStartTimeoutError: "Lokalni mehanizam nije se pokrenuo na vrijeme. Provjerite postavke umjetne inteligencije i ponovno pokrenite analizu.",
  timeoutError: "Isteklo je vrijeme analize. Pokušajte ponovno s manjim izvorom.",
  cancelled: "Analiza je otkazana.",
  responseError: "Odgovor je nepotpun ili nevaljan. Nema potvrđene analize; pokušajte ponovno.",
  contextError: "Izvor i kontekst premašuju kapacitet modela. Odaberite manji izvor.",
  stoppedError: "Lokalni mehanizam se zaustavio. Ponovno pokrenite analizu.",
  httpError: "Mehanizam je odbio zahtjev. Provjerite postavke modela.",
  unavailableError: "Lokalni mehanizam nije dostupan ili je zauzet. Provjerite postavke umjetne inteligencije i pokušajte ponovno.",
};

const lt: ImportMessages = {
  sourceError: "Šis failo formatas nepalaikomas.",
  sourceLimit:
    "Viršyta techninė riba: 5 MiB, 50 PDF puslapių, 200 000 simbolių arba 30 sekundžių PDF skaitymo. Niekas nebuvo sutrumpinta.",
  textError:
    "Tekstas tuščias, dvejetainis arba naudoja nepalaikomą koduotę. Naudokite UTF-8 arba UTF-16 su BOM; OFX taip pat priima deklaruotą Windows-1252.",
  pdfImageError: "Šiame PDF yra puslapis be ištraukiamo teksto. Vaizdiniai ar mišrūs PDF dar nepalaikomi.",
  pdfError: "Šis PDF netinkamas, apsaugotas slaptažodžiu arba neperskaitomas.",
  clipboardError: "Iškarpinė nepasiekiama arba joje nėra tinkamo PNG, JPEG ar WebP vaizdo.",
  imageError: "Pasirinkite tinkamą PNG, JPEG arba WebP vaizdą, ne didesnį nei 5 MiB ir 4 096 pikselių kraštinėje.",
  incompatibleError: "Modelis nepalaiko šio šaltinio arba struktūrizuotos išvesties.",
  absentError: "Nėra vietinio modelio. Įdiekite ir pasirinkite modelį DI nustatymuose.",
  engineStartTimeoutError: "Vietinis variklis laiku nepasileido. Patikrinkite DI nustatymus ir vėl pradėkite analizę.",
  timeoutError: "Baigėsi analizės laikas. Bandykite su mažesniu šaltiniu.",
  cancelled: "Analizė atšaukta.",
  responseError: "Atsakymas neišsamus arba netinkamas. Patvirtintos analizės nėra; bandykite dar kartą.",
  contextError: "Šaltinis ir kontekstas viršija modelio talpą. Pasirinkite mažesnį šaltinį.",
  stoppedError: "Vietinis variklis sustojo. Vėl pradėkite analizę.",
  httpError: "Variklis atmetė užklausą. Patikrinkite modelio nustatymus.",
  unavailableError: "Vietinis variklis nepasiekiamas arba užimtas. Patikrinkite DI nustatymus ir bandykite dar kartą.",
};

const es: ImportMessages = {
  sourceError: "Este formato de archivo no es compatible.",
  sourceLimit:
    "Límite técnico superado: 5 MiB, 50 páginas PDF, 200.000 caracteres o 30 segundos de lectura de PDF. No se ha truncado nada.",
  textError:
    "El texto está vacío, es binario o usa una codificación no compatible. Use UTF-8 o UTF-16 con BOM; OFX también acepta Windows-1252 declarado.",
  pdfImageError: "Este PDF contiene una página sin texto extraíble. Los PDF de imagen o mixtos aún no son compatibles.",
  pdfError: "Este PDF no es válido, está protegido con contraseña o no se puede leer.",
  clipboardError: "El portapapeles no está disponible o no contiene ninguna imagen PNG, JPEG o WebP utilizable.",
  imageError: "Elija una imagen PNG, JPEG o WebP válida, de 5 MiB como máximo y 4.096 píxeles por lado.",
  incompatibleError: "El modelo no admite esta fuente o la salida estructurada.",
  absentError: "No hay ningún modelo local disponible. Instale y seleccione un modelo en los ajustes de IA.",
  engineStartTimeoutError: "El motor local no se inició a tiempo. Revise los ajustes de IA y vuelva a iniciar el análisis.",
  timeoutError: "Se agotó el tiempo del análisis. Vuelva a intentarlo con una fuente más pequeña.",
  cancelled: "Análisis cancelado.",
  responseError: "La respuesta está incompleta o no es válida. No hay análisis validado; vuelva a intentarlo.",
  contextError: "La fuente y el contexto superan la capacidad del modelo. Seleccione una fuente más pequeña.",
  stoppedError: "El motor local se detuvo. Vuelva a iniciar el análisis.",
  httpError: "El motor rechazó la solicitud. Revise los ajustes del modelo.",
  unavailableError: "El motor local no está disponible o está ocupado. Revise los ajustes de IA y vuelva a intentarlo.",
};

const pt: ImportMessages = {
  sourceError: "Este formato de ficheiro não é suportado.",
  sourceLimit:
    "Limite técnico excedido: 5 MiB, 50 páginas PDF, 200.000 caracteres ou 30 segundos de leitura de PDF. Nada foi truncado.",
  textError:
    "O texto está vazio, é binário ou usa uma codificação não suportada. Use UTF-8 ou UTF-16 com BOM; o OFX também aceita Windows-1252 declarado.",
  pdfImageError: "Este PDF contém uma página sem texto extraível. PDF de imagem ou mistos ainda não são suportados.",
  pdfError: "Este PDF é inválido, está protegido por palavra-passe ou não pode ser lido.",
  clipboardError: "A área de transferência não está disponível ou não contém nenhuma imagem PNG, JPEG ou WebP utilizável.",
  imageError: "Escolha uma imagem PNG, JPEG ou WebP válida, com no máximo 5 MiB e 4.096 píxeis por lado.",
  incompatibleError: "O modelo não suporta esta fonte ou a saída estruturada.",
  absentError: "Nenhum modelo local disponível. Instale e selecione um modelo nas definições de IA.",
  engineStartTimeoutError: "O motor local não arrancou a tempo. Verifique as definições de IA e inicie novamente a análise.",
  timeoutError: "O tempo da análise esgotou-se. Tente novamente com uma fonte mais pequena.",
  cancelled: "Análise cancelada.",
  responseError: "A resposta está incompleta ou é inválida. Nenhuma análise validada; tente novamente.",
  contextError: "A fonte e o contexto excedem a capacidade do modelo. Selecione uma fonte mais pequena.",
  stoppedError: "O motor local parou. Inicie novamente a análise.",
  httpError: "O motor rejeitou o pedido. Verifique as definições do modelo.",
  unavailableError: "O motor local está indisponível ou ocupado. Verifique as definições de IA e tente novamente.",
};

const nl: ImportMessages = {
  sourceError: "Deze bestandsindeling wordt niet ondersteund.",
  sourceLimit:
    "Technische limiet overschreden: 5 MiB, 50 PDF-pagina’s, 200.000 tekens of 30 seconden PDF-lezen. Er is niets afgekapt.",
  textError:
    "De tekst is leeg, binair of gebruikt een niet-ondersteunde codering. Gebruik UTF-8 of UTF-16 met BOM; OFX accepteert ook gedeclareerd Windows-1252.",
  pdfImageError: "Deze PDF bevat een pagina zonder extraheerbare tekst. Afbeeldings- of gemengde PDF’s worden nog niet ondersteund.",
  pdfError: "Deze PDF is ongeldig, met een wachtwoord beveiligd of onleesbaar.",
  clipboardError: "Het klembord is niet beschikbaar of bevat geen bruikbare PNG-, JPEG- of WebP-afbeelding.",
  imageError: "Kies een geldige PNG-, JPEG- of WebP-afbeelding van maximaal 5 MiB en 4.096 pixels per zijde.",
  incompatibleError: "Het model ondersteunt deze bron of gestructureerde uitvoer niet.",
  absentError: "Geen lokaal model beschikbaar. Installeer en selecteer een model in de AI-instellingen.",
  engineStartTimeoutError: "De lokale engine is niet op tijd gestart. Controleer de AI-instellingen en start de analyse opnieuw.",
  timeoutError: "De analyse duurde te lang. Probeer het opnieuw met een kleinere bron.",
  cancelled: "Analyse geannuleerd.",
  responseError: "Het antwoord is onvolledig of ongeldig. Geen gevalideerde analyse; probeer het opnieuw.",
  contextError: "De bron en context overschrijden de capaciteit van het model. Kies een kleinere bron.",
  stoppedError: "De lokale engine is gestopt. Start de analyse opnieuw.",
  httpError: "De engine heeft het verzoek geweigerd. Controleer de modelinstellingen.",
  unavailableError: "De lokale engine is niet beschikbaar of bezet. Controleer de AI-instellingen en probeer het opnieuw.",
};

const pl: ImportMessages = {
  sourceError: "Ten format pliku nie jest obsługiwany.",
  sourceLimit:
    "Przekroczono limit techniczny: 5 MiB, 50 stron PDF, 200 000 znaków lub 30 sekund odczytu PDF. Niczego nie obcięto.",
  textError:
    "Tekst jest pusty, binarny lub używa nieobsługiwanego kodowania. Użyj UTF-8 lub UTF-16 z BOM; OFX akceptuje też zadeklarowane Windows-1252.",
  pdfImageError: "Ten PDF zawiera stronę bez tekstu do wyodrębnienia. Pliki PDF z obrazami lub mieszane nie są jeszcze obsługiwane.",
  pdfError: "Ten PDF jest nieprawidłowy, chroniony hasłem lub nieczytelny.",
  clipboardError: "Schowek jest niedostępny lub nie zawiera użytecznego obrazu PNG, JPEG ani WebP.",
  imageError: "Wybierz prawidłowy obraz PNG, JPEG lub WebP, maksymalnie 5 MiB i 4096 pikseli na bok.",
  incompatibleError: "Model nie obsługuje tego źródła ani ustrukturyzowanych danych wyjściowych.",
  absentError: "Brak dostępnego modelu lokalnego. Zainstaluj i wybierz model w ustawieniach AI.",
  engineStartTimeoutError: "Lokalny silnik nie uruchomił się na czas. Sprawdź ustawienia AI i uruchom analizę ponownie.",
  timeoutError: "Przekroczono czas analizy. Spróbuj ponownie z mniejszym źródłem.",
  cancelled: "Analiza anulowana.",
  responseError: "Odpowiedź jest niepełna lub nieprawidłowa. Brak zweryfikowanej analizy; spróbuj ponownie.",
  contextError: "Źródło i kontekst przekraczają pojemność modelu. Wybierz mniejsze źródło.",
  stoppedError: "Lokalny silnik zatrzymał się. Uruchom analizę ponownie.",
  httpError: "Silnik odrzucił żądanie. Sprawdź ustawienia modelu.",
  unavailableError: "Lokalny silnik jest niedostępny lub zajęty. Sprawdź ustawienia AI i spróbuj ponownie.",
};

const ro: ImportMessages = {
  sourceError: "Acest format de fișier nu este acceptat.",
  sourceLimit:
    "Limită tehnică depășită: 5 MiB, 50 de pagini PDF, 200.000 de caractere sau 30 de secunde de citire PDF. Nimic nu a fost trunchiat.",
  textError:
    "Textul este gol, binar sau folosește o codificare neacceptată. Folosiți UTF-8 sau UTF-16 cu BOM; OFX acceptă și Windows-1252 declarat.",
  pdfImageError: "Acest PDF conține o pagină fără text extractibil. PDF-urile imagine sau mixte nu sunt încă acceptate.",
  pdfError: "Acest PDF este invalid, protejat prin parolă sau nu poate fi citit.",
  clipboardError: "Clipboardul nu este disponibil sau nu conține nicio imagine PNG, JPEG sau WebP utilizabilă.",
  imageError: "Alegeți o imagine PNG, JPEG sau WebP validă, de cel mult 5 MiB și 4.096 de pixeli pe latură.",
  incompatibleError: "Modelul nu acceptă această sursă sau ieșirea structurată.",
  absentError: "Niciun model local disponibil. Instalați și selectați un model în setările IA.",
  engineStartTimeoutError: "Motorul local nu a pornit la timp. Verificați setările IA și reporniți analiza.",
  timeoutError: "Timpul de analiză a expirat. Reîncercați cu o sursă mai mică.",
  cancelled: "Analiză anulată.",
  responseError: "Răspunsul este incomplet sau invalid. Nicio analiză validată; reîncercați.",
  contextError: "Sursa și contextul depășesc capacitatea modelului. Selectați o sursă mai mică.",
  stoppedError: "Motorul local s-a oprit. Reporniți analiza.",
  httpError: "Motorul a respins cererea. Verificați setările modelului.",
  unavailableError: "Motorul local este indisponibil sau ocupat. Verificați setările IA și reîncercați.",
};

const cs: ImportMessages = {
  sourceError: "Tento formát souboru není podporován.",
  sourceLimit:
    "Překročen technický limit: 5 MiB, 50 stran PDF, 200 000 znaků nebo 30 sekund čtení PDF. Nic nebylo zkráceno.",
  textError:
    "Text je prázdný, binární nebo používá nepodporované kódování. Použijte UTF-8 nebo UTF-16 s BOM; OFX přijímá i deklarované Windows-1252.",
  pdfImageError: "Toto PDF obsahuje stránku bez extrahovatelného textu. Obrázková nebo smíšená PDF zatím nejsou podporována.",
  pdfError: "Toto PDF je neplatné, chráněné heslem nebo nečitelné.",
  clipboardError: "Schránka není dostupná nebo neobsahuje použitelný obrázek PNG, JPEG ani WebP.",
  imageError: "Vyberte platný obrázek PNG, JPEG nebo WebP o velikosti nejvýše 5 MiB a 4 096 pixelů na stranu.",
  incompatibleError: "Model nepodporuje tento zdroj ani strukturovaný výstup.",
  absentError: "Není k dispozici žádný místní model. Nainstalujte a vyberte model v nastavení AI.",
  engineStartTimeoutError: "Místní modul se nespustil včas. Zkontrolujte nastavení AI a spusťte analýzu znovu.",
  timeoutError: "Časový limit analýzy vypršel. Zkuste to znovu s menším zdrojem.",
  cancelled: "Analýza zrušena.",
  responseError: "Odpověď je neúplná nebo neplatná. Žádná ověřená analýza; zkuste to znovu.",
  contextError: "Zdroj a kontext přesahují kapacitu modelu. Vyberte menší zdroj.",
  stoppedError: "Místní modul se zastavil. Spusťte analýzu znovu.",
  httpError: "Modul žádost odmítl. Zkontrolujte nastavení modelu.",
  unavailableError: "Místní modul je nedostupný nebo zaneprázdněný. Zkontrolujte nastavení AI a zkuste to znovu.",
};

const sv: ImportMessages = {
  sourceError: "Det här filformatet stöds inte.",
  sourceLimit:
    "Teknisk gräns överskriden: 5 MiB, 50 PDF-sidor, 200 000 tecken eller 30 sekunders PDF-läsning. Inget har kortats.",
  textError:
    "Texten är tom, binär eller använder en kodning som inte stöds. Använd UTF-8 eller UTF-16 med BOM; OFX godtar även deklarerad Windows-1252.",
  pdfImageError: "Den här PDF-filen innehåller en sida utan extraherbar text. Bild- eller blandade PDF-filer stöds inte ännu.",
  pdfError: "Den här PDF-filen är ogiltig, lösenordsskyddad eller kan inte läsas.",
  clipboardError: "Urklipp är inte tillgängligt eller innehåller ingen användbar PNG-, JPEG- eller WebP-bild.",
  imageError: "Välj en giltig PNG-, JPEG- eller WebP-bild på högst 5 MiB och 4 096 pixlar per sida.",
  incompatibleError: "Modellen stöder inte den här källan eller strukturerad utdata.",
  absentError: "Ingen lokal modell finns. Installera och välj en modell i AI-inställningarna.",
  engineStartTimeoutError: "Den lokala motorn startade inte i tid. Kontrollera AI-inställningarna och starta analysen igen.",
  timeoutError: "Analysen tog för lång tid. Försök igen med en mindre källa.",
  cancelled: "Analysen avbröts.",
  responseError: "Svaret är ofullständigt eller ogiltigt. Ingen validerad analys; försök igen.",
  contextError: "Källan och sammanhanget överskrider modellens kapacitet. Välj en mindre källa.",
  stoppedError: "Den lokala motorn stoppades. Starta analysen igen.",
  httpError: "Motorn avvisade begäran. Kontrollera modellinställningarna.",
  unavailableError: "Den lokala motorn är inte tillgänglig eller upptagen. Kontrollera AI-inställningarna och försök igen.",
};

const da: ImportMessages = {
  sourceError: "Dette filformat understøttes ikke.",
  sourceLimit:
    "Teknisk grænse overskredet: 5 MiB, 50 PDF-sider, 200.000 tegn eller 30 sekunders PDF-læsning. Intet er afkortet.",
  textError:
    "Teksten er tom, binær eller bruger en kodning, der ikke understøttes. Brug UTF-8 eller UTF-16 med BOM; OFX accepterer også erklæret Windows-1252.",
  pdfImageError: "Denne PDF indeholder en side uden udtrækkelig tekst. Billed- eller blandede PDF’er understøttes endnu ikke.",
  pdfError: "Denne PDF er ugyldig, adgangskodebeskyttet eller kan ikke læses.",
  clipboardError: "Udklipsholderen er ikke tilgængelig eller indeholder intet brugbart PNG-, JPEG- eller WebP-billede.",
  imageError: "Vælg et gyldigt PNG-, JPEG- eller WebP-billede på højst 5 MiB og 4.096 pixels pr. side.",
  incompatibleError: "Modellen understøtter ikke denne kilde eller struktureret output.",
  absentError: "Ingen lokal model tilgængelig. Installer og vælg en model i AI-indstillingerne.",
  engineStartTimeoutError: "Den lokale motor startede ikke i tide. Kontrollér AI-indstillingerne, og start analysen igen.",
  timeoutError: "Analysen tog for lang tid. Prøv igen med en mindre kilde.",
  cancelled: "Analysen blev annulleret.",
  responseError: "Svaret er ufuldstændigt eller ugyldigt. Ingen valideret analyse; prøv igen.",
  contextError: "Kilden og konteksten overstiger modellens kapacitet. Vælg en mindre kilde.",
  stoppedError: "Den lokale motor stoppede. Start analysen igen.",
  httpError: "Motoren afviste anmodningen. Kontrollér modelindstillingerne.",
  unavailableError: "Den lokale motor er ikke tilgængelig eller optaget. Kontrollér AI-indstillingerne, og prøv igen.",
};

export const importMessages: Readonly<Record<Locale, ImportMessages>> = Object.freeze({
  fr,
  en,
  de,
  it,
  hr,
  lt,
  es,
  pt,
  nl,
  pl,
  ro,
  cs,
  sv,
  da,
});

export function importMessage(locale: Locale, key: ImportMessageKey): string {
  return importMessages[locale][key];
}
