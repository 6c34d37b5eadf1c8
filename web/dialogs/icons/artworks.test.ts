import * as lucide from "lucide";
import { describe, expect, it } from "vitest";
import { artworkFromSource, kebabIconName, paintRoles } from "./artwork";
import { artworkNames, artworks, lucideNameMap, markArtworks } from "./artworks";

const paintAttributes = ["fill", "stroke", "stroke-width", "color", "opacity", "key"];

describe("artworks", () => {
  it("defines the 125 named icons, each drawn from paint-tagged shapes only", () => {
    expect(new Set(artworkNames).size).toBe(125);
    for (const name of artworkNames) {
      const artwork = artworks[name];
      expect(artwork.name).toBe(name);
      expect(artwork.shapes.length).toBeGreaterThan(0);
      for (const shape of [...artwork.shapes, ...markArtworks.cross.shapes]) {
        expect(paintRoles).toContain(shape.paint);
        expect(["path", "circle", "rect", "line", "ellipse"]).toContain(shape.tag);
        for (const attribute of paintAttributes) expect(shape.attributes).not.toHaveProperty(attribute);
      }
    }
  });

  it("reads renamed icons under their current source name", () => {
    for (const [name, sourceName] of Object.entries(lucideNameMap)) {
      const source = (lucide as unknown as Record<string, [string, Record<string, string>][]>)[sourceName];
      expect(source, sourceName).toBeDefined();
      const drawn = artworks[name as keyof typeof artworks].shapes.map((shape) => JSON.stringify([shape.tag, shape.attributes]));
      const expected = source.map(([tag, attributes]) => {
        const geometry = Object.fromEntries(Object.entries(attributes).filter(([key]) => !paintAttributes.includes(key)));
        return JSON.stringify([tag, geometry]);
      });
      expect([...drawn].sort()).toEqual([...expected].sort());
    }
  });

  it("lays fills under strokes unless an order is given, and refuses a plan that does not fit", () => {
    const node = [
      ["path", { d: "M0 0h1" }],
      ["rect", { x: "1", y: "1", width: "4", height: "4", fill: "currentColor" }],
      ["circle", { cx: "3", cy: "3", r: "1" }],
    ] as const;
    const layered = artworkFromSource("Probe", node, { roles: "blue blue-soft blue-solid" });
    expect(layered.shapes.map((shape) => shape.paint)).toEqual(["blue-soft", "blue-solid", "blue"]);
    expect(layered.shapes[0].attributes).toEqual({ x: "1", y: "1", width: "4", height: "4" });
    expect(layered.className).toBe("artwork-probe");
    const ordered = artworkFromSource("Probe", node, { roles: "blue blue-soft blue-solid", order: [2, 0, 1] });
    expect(ordered.shapes.map((shape) => shape.paint)).toEqual(["blue-solid", "blue", "blue-soft"]);
    expect(() => artworkFromSource("Probe", node, { roles: "blue blue" })).toThrow(/3 shapes but 2/);
    expect(() => artworkFromSource("Probe", node, { roles: "blue teal blue" })).toThrow(/unknown paint role teal/);
    expect(() => artworkFromSource("Probe", node, { roles: "blue blue blue", order: [0, 0, 1] })).toThrow(/every shape once/);
  });

  it.each([
    ["FilePlus2", "file-plus-2"],
    ["ArrowDownAZ", "arrow-down-a-z"],
    ["Globe2", "globe-2"],
    ["BarChart3", "bar-chart-3"],
  ])("names the class of %s after %s", (name, kebab) => {
    expect(kebabIconName(name)).toBe(kebab);
  });
});
