import { describe, expect, it, vi } from "vitest";
import { filterLicenseComponents, licenseSourceUrl, loadLicenseCatalog, loadLicenseDocumentText, type LicenseComponent } from "./licenses";

const component = (id: string, name: string, kind: string, license = "MIT", expression = license): LicenseComponent => ({
  id,
  name,
  version: "1.0.0",
  kind,
  license,
  expression,
  documents: [],
});

const list = [
  component("npm:react@18", "react", "npm"),
  component("debian:libsodium23@1", "libsodium23", "debian", "ISC"),
  component("resource:fonts", "Polices Émilie", "resource", "OFL-1.1"),
  component("npm:dual@1", "dual", "npm", "MIT", "MIT OR Apache-2.0"),
  component("ai:model@1", "Model pack", "ai", "Apache-2.0"),
];

describe("licence search and filter", () => {
  it.each([
    ["", "all", ["react", "libsodium23", "Polices Émilie", "dual", "Model pack"]],
    ["emilie", "all", ["Polices Émilie"]],
    ["ÉMILIE  polices", "all", ["Polices Émilie"]],
    ["apache mit", "all", ["dual"]],
    ["odi", "all", ["libsodium23"]],
    ["", "application", ["react", "libsodium23", "dual"]],
    ["", "resource", ["Polices Émilie"]],
    ["", "ai", ["Model pack"]],
    ["react 2.0", "all", []],
  ] as const)("%j with %s keeps %j", (search, filter, names) => {
    expect(filterLicenseComponents(list, search, filter).map((entry) => entry.name)).toEqual(names);
  });
});

describe("licence files", () => {
  const ok = (body: unknown) => Promise.resolve(new Response(typeof body === "string" ? body : JSON.stringify(body)));

  it("refuses a catalogue of another schema or without components", async () => {
    await expect(loadLicenseCatalog(() => ok({ schemaVersion: 2, components: [] }))).rejects.toThrow("LICENSE_CATALOG_INVALID");
    await expect(loadLicenseCatalog(() => ok({ schemaVersion: 1 }))).rejects.toThrow("LICENSE_CATALOG_INVALID");
    await expect(loadLicenseCatalog(() => Promise.resolve(new Response("", { status: 404 })))).rejects.toThrow("LICENSE_CATALOG_UNAVAILABLE");
  });

  it("requests only texts named by a lower-case SHA-256", async () => {
    const fetcher = vi.fn(() => ok("MIT License"));
    const digest = "a".repeat(64);
    await expect(loadLicenseDocumentText({ name: "LICENSE", path: `texts/${digest}.txt` }, fetcher)).resolves.toBe("MIT License");
    expect(fetcher).toHaveBeenCalledWith(`/licenses/texts/${digest}.txt`);
    for (const path of [`texts/${"A".repeat(64)}.txt`, "texts/../catalog.json", `texts/${digest}.txt.gz`, "catalog.json"]) {
      await expect(loadLicenseDocumentText({ name: "x", path }, fetcher)).rejects.toThrow("LICENSE_DOCUMENT_INVALID");
    }
    expect(fetcher).toHaveBeenCalledTimes(1);
    await expect(loadLicenseDocumentText({ name: "x", text: "inline", integrity: "invalid" }, fetcher)).rejects.toThrow("LICENSE_DOCUMENT_INVALID");
    await expect(loadLicenseDocumentText({ name: "x", text: "inline", integrity: "unverified" }, fetcher)).resolves.toBe("inline");
  });

  it.each([
    ["sources/foo-1.2.tar.gz", "/licenses/sources/foo-1.2.tar.gz"],
    ["sources/a+b_c.zip", "/licenses/sources/a+b_c.zip"],
    ["sources/../x.zip", undefined],
    ["sources/.hidden.zip", undefined],
    ["sources/x.tar", undefined],
    ["x.zip", undefined],
  ])("source %s links to %s", (name, url) => {
    expect(licenseSourceUrl(name)).toBe(url);
  });
});
