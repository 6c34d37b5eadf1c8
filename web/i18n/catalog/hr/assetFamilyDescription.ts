// Texts of the interface in Croatian: one-line description of each family.

import type { MessageTable } from "../types";

export const assetFamilyDescriptionTexts: MessageTable = {
  "assetFamilyDescription.personalLoans": "Osobni i potrošački krediti.",
  "assetFamilyDescription.savings": "Bankovni računi i štedne knjižice za praćenje raspoloživog novca.",
  "assetFamilyDescription.cashInvestments": "Kratkoročna ili kamatonosna ulaganja za uloženi novac.",
  "assetFamilyDescription.realEstate": "Nekretnine, stanovi, parkirna mjesta ili poslovni prostori u Vašem vlasništvu.",
  "assetFamilyDescription.scpi": "Udjeli u SCPI-ju koji se drže izravno ili putem investicijskog računa.",
  "assetFamilyDescription.securities": "Dionice, ETF-ovi, fondovi i drugi vrijednosni papiri.",
  "assetFamilyDescription.crypto": "Kriptovalute i digitalna imovina praćeni po količini.",
  "assetFamilyDescription.preciousMetals": "Fizičko zlato, srebro i drugi plemeniti metali.",
  "assetFamilyDescription.otherAssets": "Dragocjenosti, zbirke, privatni kapital ili posebna imovina.",
  "assetFamilyDescription.realEstateLoans": "Stambeni i hipotekarni krediti povezani s Vašom imovinom.",
};
