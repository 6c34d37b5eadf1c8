// Texts of the interface in Spanish: application update dialog.

import type { MessageTable } from "../types";

export const updateTexts: MessageTable = {
  "update.check": "Buscar actualizaciones",
  "update.title": "Actualización de Nestkeep",
  "update.checking": "Buscando una actualización...",
  "update.checkingHint": "Nestkeep se está conectando al servicio de actualización seguro.",
  "update.upToDate": "Nestkeep está actualizado",
  "update.currentVersion": "Versión actual:",
  "update.newVersion": "Nueva versión:",
  "update.available": "Hay una nueva versión disponible",
  "update.published": "Publicada el",
  "update.notes": "Novedades",
  "update.unsavedWarning": "Sus cambios se guardarán antes de la instalación.",
  "update.downloading": "Descargando la actualización...",
  "update.preparing": "Preparando la descarga",
  "update.installing": "Instalando la actualización...",
  "update.restarting": "La aplicación se reiniciará automáticamente.",
  "update.error": "No se ha podido comprobar ni instalar la actualización",
  "update.errorHint": "Compruebe su conexión a Internet y vuelva a intentarlo.",
  "update.later": "Más tarde",
  "update.install": "Descargar e instalar",
  "update.saveAndInstall": "Guardar e instalar",
  "update.retry": "Volver a intentarlo",
};
