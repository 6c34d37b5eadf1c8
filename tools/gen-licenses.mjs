// Builds the licence folder that the application embeds under "/licenses/":
// catalog.json, inventory.json, texts/<sha256>.txt (each distinct text once,
// named by the SHA-256 of its bytes), THIRD_PARTY_NOTICES.txt and the list of
// user-interface packages (ui-packages.json).
//
// Sources:
// - the user interface's packages: the runtime (non-development) entries of
//   package-lock.json, with the licence files found in node_modules;
// - the back end's packages: the Debian packages of the shared libraries the
//   programs link (the libraries of the pkg-config modules below and every
//   library they load in turn, found with ldd and mapped with dpkg -S), and the
//   header-only libraries compiled in, with their Debian copyright files;
// - resources: the interface icon artwork, the wealth-ranking reference data, and the character maps
//   and standard fonts of the PDF reader.
//
// usage: node tools/gen-licenses.mjs <repository> <output folder> <version> <target>
// The output is rewritten only when its content changes.
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { existsSync, mkdirSync, readdirSync, readFileSync, realpathSync, rmSync, statSync, writeFileSync } from "node:fs";
import { join, relative, sep } from "node:path";

const [repo, outDir, version = "1.7.6", target = "windows"] = process.argv.slice(2);
if (!repo || !outDir) {
  console.error("usage: gen-licenses.mjs <repository> <output folder> [version] [target]");
  process.exit(2);
}

/** pkg-config modules the programs link (CMakeLists.txt), and header-only libraries by their Debian package. */
const linkedModules = ["webkit2gtk-4.1", "gtk+-3.0", "x11", "gio-2.0", "libsodium", "libargon2", "openssl", "libcurl", "libbrotlienc", "libbrotlidec", "libzip", "simdjson"];
const headerOnlyPackages = ["nlohmann-json3-dev"];

// Nothing to do when the inputs are those of the last run.
const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");
const collator = new Intl.Collator("en", { sensitivity: "base" });
/** Locale-aware, case-insensitive; names beginning with "@" first; "_" before "-". */
function compareNames(a, b) {
  const at = Number(b.startsWith("@")) - Number(a.startsWith("@"));
  if (at !== 0) return at;
  const key = (text) => text.replace(/_/g, "\u0001");
  return collator.compare(key(a), key(b)) || (a < b ? -1 : a > b ? 1 : 0);
}

const texts = new Map(); // sha -> bytes
function documentFor(name, bytes) {
  const digest = sha256(bytes);
  texts.set(digest, bytes);
  return { name, path: `texts/${digest}.txt`, sha256: digest };
}

const stampFile = `${outDir}.inputs`;
const inputs = sha256(
  [
    readFileSync(join(repo, "package-lock.json")),
    readFileSync(new URL(import.meta.url)),
    existsSync("/var/lib/dpkg/status") ? String(statSync("/var/lib/dpkg/status").mtimeMs) : "",
    version,
    target,
  ].join("\0"),
);
if (existsSync(stampFile) && readFileSync(stampFile, "utf8") === inputs && existsSync(join(outDir, "catalog.json"))) process.exit(0);

// ------------------------------------------------------------ npm packages
const licenceFilePattern = /^(licen[cs]e|copying|notice|authors)([._-].*)?$/i;

function npmComponents() {
  const lock = JSON.parse(readFileSync(join(repo, "package-lock.json"), "utf8"));
  const components = [];
  const packageDirs = [];
  for (const [key, entry] of Object.entries(lock.packages ?? {})) {
    if (!key.startsWith("node_modules/") || entry.dev || entry.devOptional) continue;
    const name = key.slice(key.lastIndexOf("node_modules/") + "node_modules/".length);
    const dir = join(repo, key);
    let manifest = {};
    try {
      manifest = JSON.parse(readFileSync(join(dir, "package.json"), "utf8"));
    } catch {
      // A package missing from node_modules is listed from the lock file alone.
    }
    const files = existsSync(dir) ? readdirSync(dir).filter((file) => licenceFilePattern.test(file) && statSync(join(dir, file)).isFile()).sort() : [];
    const expression = String(entry.license ?? manifest.license ?? "UNKNOWN");
    const repository = typeof manifest.repository === "string" ? manifest.repository : manifest.repository?.url;
    packageDirs.push(key);
    components.push({
      id: `npm:${name}@${entry.version}`,
      name,
      version: String(entry.version),
      kind: "npm",
      license: selectedLicense(expression),
      expression,
      ...(repository || manifest.homepage ? { project: String(repository ?? manifest.homepage).replace(/^git\+/, "") } : {}),
      provenance: String(entry.resolved ?? `npm registry: ${name}@${entry.version}`),
      documents: files.map((file) => documentFor(file, readFileSync(join(dir, file)))),
      ...(entry.integrity ? { integrity: entry.integrity } : {}),
      ...(manifest.description ? { description: String(manifest.description) } : {}),
    });
  }
  return { components, packageDirs };
}

/** Where an expression offers a choice, the first alternative; otherwise the expression. */
function selectedLicense(expression) {
  const text = expression.replace(/^\((.*)\)$/, "$1");
  if (/\sAND\s/i.test(text)) return expression;
  const parts = text.split(/\s+OR\s+|\s*\/\s*|\s+or\s+/);
  return parts.length > 1 ? parts[0].trim() : expression;
}

// --------------------------------------------------------- Debian packages
function run(command, args) {
  try {
    return execFileSync(command, args, { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
  } catch (error) {
    return typeof error.stdout === "string" ? error.stdout : "";
  }
}

function linkedLibraries() {
  const libraries = new Set();
  const add = (path) => {
    if (!existsSync(path)) return;
    libraries.add(path);
    libraries.add(realpathSync(path));
  };
  for (const module of linkedModules) {
    const libdir = run("pkg-config", ["--variable=libdir", module]).trim();
    for (const flag of run("pkg-config", ["--libs-only-l", module]).split(/\s+/)) {
      if (flag.startsWith("-l")) add(join(libdir, `lib${flag.slice(2)}.so`));
    }
  }
  for (const library of [...libraries]) {
    for (const line of run("ldd", [library]).split("\n")) {
      const match = /=>\s+(\/\S+)/.exec(line);
      if (match) add(match[1]);
    }
  }
  return [...libraries];
}

function packagesOf(paths) {
  const packages = new Set(headerOnlyPackages);
  // dpkg knows a file by the path it installed: ask for each path as found and
  // as resolved; unknown paths (links made by ldconfig) are skipped.
  for (const line of run("dpkg", ["-S", ...paths]).split("\n")) {
    const owner = /^([^:\s]+(?:, [^:\s]+)*)(?::[a-z0-9]+)?: \//.exec(line);
    if (!owner) continue;
    // Development packages only bring the link-time names of the same libraries.
    for (const name of owner[1].split(", ")) if (!name.endsWith("-dev")) packages.add(name.split(":")[0]);
  }
  return [...packages].sort();
}

function copyrightLicense(text) {
  const stanzas = text.split(/\n\s*\n/);
  const wildcard = stanzas.find((stanza) => /^Files:\s*\*\s*$/m.test(stanza));
  const field = /^License:\s*(.+)$/m.exec(wildcard ?? "") ?? /^License:\s*(.+)$/m.exec(text);
  return field ? field[1].trim() : "See the Debian copyright file";
}

function debianComponents() {
  const components = [];
  for (const name of packagesOf(linkedLibraries())) {
    const fields = run("dpkg-query", ["-W", "-f", "${Version}\t${Homepage}\t${binary:Summary}\t${Source}", name]).split("\t");
    const packageVersion = fields[0]?.trim();
    if (!packageVersion) continue;
    const copyright = join("/usr/share/doc", name, "copyright");
    const bytes = existsSync(copyright) ? readFileSync(copyright) : undefined;
    const expression = bytes ? copyrightLicense(bytes.toString("utf8")) : "See the Debian copyright file";
    components.push({
      id: `debian:${name}@${packageVersion}`,
      name,
      version: packageVersion,
      kind: "debian",
      license: selectedLicense(expression),
      expression,
      ...(fields[1]?.trim() ? { project: fields[1].trim() } : {}),
      provenance: `Debian 12 package ${name} ${packageVersion}${fields[3]?.trim() ? ` (source ${fields[3].trim()})` : ""}`,
      documents: bytes ? [documentFor("copyright", bytes)] : [],
      ...(fields[2]?.trim() ? { description: fields[2].trim() } : {}),
    });
  }
  return components;
}

// --------------------------------------------------------------- resources
function resourceComponents() {
  const lucideLicense = ["node_modules/lucide/LICENSE", "node_modules/lucide-react/LICENSE"].map((path) => join(repo, path)).find(existsSync);
  const rankingNotes = join(repo, "web/analysis/rankingThresholds.md");
  const pdfjs = join(repo, "node_modules/pdfjs-dist");
  const pdfjsVersion = existsSync(join(pdfjs, "package.json")) ? String(JSON.parse(readFileSync(join(pdfjs, "package.json"), "utf8")).version) : "";
  const pdfDocuments = (folder, names) =>
    names.map((name) => join(pdfjs, folder, name)).filter(existsSync).map((file) => documentFor(file.slice(file.lastIndexOf("/") + 1), readFileSync(file)));
  return [
    {
      id: "resource:pdf-character-maps",
      name: "PDF character maps",
      version: pdfjsVersion,
      kind: "resource",
      license: "BSD-3-Clause",
      expression: "BSD-3-Clause",
      project: "https://github.com/adobe-type-tools/cmap-resources",
      provenance: "The cmaps folder of pdfjs-dist, embedded for the PDF reader of the intelligent import.",
      documents: pdfDocuments("cmaps", ["LICENSE"]),
    },
    {
      id: "resource:pdf-standard-fonts",
      name: "PDF standard fonts",
      version: pdfjsVersion,
      kind: "resource",
      license: "BSD-3-Clause AND OFL-1.1",
      expression: "BSD-3-Clause AND OFL-1.1",
      project: "https://github.com/mozilla/pdf.js",
      provenance: "The standard_fonts folder of pdfjs-dist (Foxit fonts from PDFium, Liberation Sans), embedded for the PDF reader of the intelligent import.",
      documents: pdfDocuments("standard_fonts", ["LICENSE_FOXIT", "LICENSE_LIBERATION"]),
    },
    {
      id: "resource:office-icons",
      name: "Interface icons",
      version: version,
      kind: "resource",
      license: "ISC",
      expression: "ISC AND MIT",
      project: "lucide-icons/lucide",
      provenance: "Drawn for Nestkeep from the Lucide icon geometry (itself derived from Feather).",
      documents: lucideLicense ? [documentFor("LICENSE", readFileSync(lucideLicense))] : [],
      modifications: "Recoloured with paint roles and adapted to the application's icon style.",
    },
    {
      id: "resource:wealth-ranking-data",
      name: "Wealth ranking reference thresholds",
      version: "2024",
      kind: "resource",
      license: "CC-BY-4.0",
      expression: "CC-BY-4.0",
      project: "https://wid.world",
      provenance: "World Inequality Database, net personal wealth thresholds per adult (thweal992j), year 2024.",
      documents: existsSync(rankingNotes) ? [documentFor("rankingThresholds.md", readFileSync(rankingNotes))] : [],
      description: "Thresholds of net personal wealth used by the wealth ranking.",
    },
  ];
}

// ------------------------------------------------------------------ output
const { components: npm, packageDirs } = npmComponents();
const components = [...npm, ...debianComponents(), ...resourceComponents()].sort((a, b) => compareNames(a.name, b.name) || compareNames(a.id, b.id));
const catalog = { schemaVersion: 1, version, target, components };

const files = new Map(); // relative path -> bytes
files.set("catalog.json", Buffer.from(`${JSON.stringify(catalog, null, 2)}\n`));
for (const [digest, bytes] of texts) files.set(`texts/${digest}.txt`, bytes);
files.set("ui-packages.json", Buffer.from(`${JSON.stringify({ packages: packageDirs.sort() }, null, 2)}\n`));

const notices = [
  `Nestkeep ${version} — ${target}`,
  "Third-party notices. Original license texts are reproduced below.",
  "Corresponding sources, where required, accompany this catalogue in sources/.",
  "",
];
const blocks = components.map((component) => {
  const lines = [
    "=".repeat(72),
    `${component.name} ${component.version}`,
    component.expression,
    `Selected: ${component.license}`,
    component.provenance ?? "",
    component.modifications ?? "",
    "",
  ];
  const documents = component.documents.map((document) => `--- ${document.name} ---\n${texts.get(document.sha256).toString("utf8")}`);
  return [...lines, documents.join("\n")].join("\n");
});
files.set("THIRD_PARTY_NOTICES.txt", Buffer.from(`${notices.join("\n")}\n${blocks.join("\n")}`));

const inventory = {
  schemaVersion: 1,
  target,
  files: [...files.entries()].map(([name, bytes]) => ({ name, sha256: sha256(bytes), size: bytes.length })).sort((a, b) => compareNames(a.name, b.name)),
};
files.set("inventory.json", Buffer.from(`${JSON.stringify(inventory, null, 2)}\n`));

// Write only what changed; remove what is no longer part of the folder.
function walk(dir) {
  if (!existsSync(dir)) return [];
  return readdirSync(dir).flatMap((name) => {
    const full = join(dir, name);
    return statSync(full).isDirectory() ? walk(full) : [full];
  });
}
mkdirSync(join(outDir, "texts"), { recursive: true });
for (const existing of walk(outDir)) {
  const name = relative(outDir, existing).split(sep).join("/");
  if (!files.has(name)) rmSync(existing);
}
for (const [name, bytes] of files) {
  const path = join(outDir, name);
  if (existsSync(path) && readFileSync(path).equals(bytes)) continue;
  writeFileSync(path, bytes);
}
writeFileSync(stampFile, inputs);
console.log(`gen-licenses: ${components.length} components, ${texts.size} texts`);
