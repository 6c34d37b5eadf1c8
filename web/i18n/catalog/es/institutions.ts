// Texts of the interface in Spanish: holding structures (depositaries).

import type { MessageTable } from "../types";

export const institutionsTexts: MessageTable = {
  "institutions.undefined": "Sin definir",
  "institutions.add": "Nueva entidad",
  "institutions.edit": "Añadir o editar entidad",
  "institutions.addTitle": "Añadir entidad",
  "institutions.editTitle": "Editar entidad",
  "institutions.name": "Nombre de la entidad",
  "institutions.description": "Descripción",
  "institutions.address": "Dirección",
  "institutions.country": "País",
  "institutions.image": "Representación",
  "institutions.imageBrowse": "Examinar",
  "institutions.imageError": "No se ha podido cargar la imagen. Utilice un archivo de imagen válido.",
  "institutions.imageHint": "Suelte una imagen aquí o elija un archivo. Tamaño máximo: 500 × 500.",
  "institutions.imagePreview": "Vista previa de la imagen de la entidad",
  "institutions.imageRemove": "Quitar la imagen",
  "institutions.notes": "Notas",
  "institutions.defaultName": "Entidad sin nombre",
  "institutions.searchDepositary": "Buscar entidades",
  "institutions.createNewDepositary": "Crear una nueva entidad",
  "institutions.quickCreateDepositary": "Crear «{name}»",
  "institutions.noDepositaryResults": "Ninguna entidad coincide con esta búsqueda.",
  "institutions.depositaryTipIntro": "La entidad o estructura en la que se mantienen sus cuentas.",
  "institutions.depositaryTipPurpose": "Puede ser un banco, un bróker, una aseguradora, una plataforma o una sociedad de su propiedad.",
  "institutions.depositaryTipExamples": "Ejemplos: banco, bróker en línea, compañía de seguros, plataforma de criptomonedas, sociedad patrimonial familiar.",
  "institutions.tipTitle": "¿Qué es una entidad?",
  "institutions.generalSummary": "Nombre, descripción y representación",
};
