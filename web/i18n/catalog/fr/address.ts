// Texts of the interface in French: address assistance and map.

import type { MessageTable } from "../types";

export const addressTexts: MessageTable = {
  "address.idle": "Commencez à saisir une adresse pour afficher des suggestions.",
  "address.searching": "Recherche de suggestions...",
  "address.ready": "Choisissez l’adresse correspondante parmi les suggestions.",
  "address.empty": "Aucune suggestion trouvée. Vous pouvez conserver l’adresse saisie.",
  "address.unavailable": "Assistance à la saisie d’adresse indisponible hors ligne ou service injoignable.",
  "address.mapTitle": "Carte de l’adresse du bien",
};
