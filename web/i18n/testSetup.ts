// Loaded before every test file: the texts of all fourteen locales, so that
// `message` answers for any locale as it does in the page once a locale is loaded.
import { loadAllLocaleCatalogs } from "./messages";

await loadAllLocaleCatalogs();
