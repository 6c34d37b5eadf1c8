import { recordDocumentInJournal } from "../../web/document/journalDocument";
import { localNoonOf } from "../../web/document/journalValues";
import { generateHouseholdDocument } from "../domain/generator";
const now = localNoonOf("2026-03-10");
const gc = (globalThis as any).gc;
const heap = () => { gc(); gc(); return process.memoryUsage().heapUsed; };
let doc = recordDocumentInJournal(generateHouseholdDocument({ scale: 1 }), now);
const keepH: unknown[] = [], keepJ: unknown[] = [], keepD: unknown[] = [];
const h0 = heap();
for (let i = 0; i < 50; i++) {
  const edited = { ...doc, savingsAccountAssets: doc.savingsAccountAssets.map((x, k) => (k === 0 ? { ...x, balance: i } : x)) };
  doc = recordDocumentInJournal(edited, now);
  keepD.push(doc);
}
const h1 = heap();
console.log("per edit retained (docs)", ((h1 - h0) / 50 / 1024).toFixed(1), "KiB");
keepD.length = 0;
const h2 = heap();
let d2 = doc;
for (let i = 0; i < 50; i++) {
  const edited = { ...d2, savingsAccountAssets: d2.savingsAccountAssets.map((x, k) => (k === 0 ? { ...x, balance: 1000 + i } : x)) };
  d2 = recordDocumentInJournal(edited, now);
  keepH.push(d2.history);
}
const h3 = heap();
console.log("per edit retained (history only)", ((h3 - h2) / 50 / 1024).toFixed(1), "KiB");
keepH.length = 0;
const h4 = heap();
for (let i = 0; i < 50; i++) {
  const edited = { ...d2, savingsAccountAssets: d2.savingsAccountAssets.map((x, k) => (k === 0 ? { ...x, balance: 5000 + i } : x)) };
  d2 = recordDocumentInJournal(edited, now);
  keepJ.push(d2.propertyJournal);
}
const h5 = heap();
console.log("per edit retained (journal only)", ((h5 - h4) / 50 / 1024).toFixed(1), "KiB");
