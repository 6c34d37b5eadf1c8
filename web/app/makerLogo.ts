// The maker's logo, drawn here and embedded in the page (no request).
const svg =
  '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 176 176">' +
  '<circle cx="88" cy="88" r="88" fill="#234f3a"/>' +
  '<circle cx="88" cy="88" r="70" fill="none" stroke="#f1d47a" stroke-width="6"/>' +
  '<path d="M118 60a40 40 0 1 0 0 56" fill="none" stroke="#f4f2ed" stroke-width="16" stroke-linecap="round"/>' +
  '<circle cx="118" cy="88" r="8" fill="#f1d47a"/>' +
  "</svg>";

export const makerLogoUrl = `data:image/svg+xml,${encodeURIComponent(svg)}`;
