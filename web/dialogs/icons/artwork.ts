// Artwork definitions: line-art shapes on a 24 x 24 grid, each tagged with a
// paint role. Colours are never part of a shape; the style sheet maps every
// role to a stroke and a fill, per variant (colour, semantic, monochrome) and
// for forced-colour displays.

export const paintRoles = [
  "paper",
  "white",
  "slate",
  "slate-soft",
  "blue",
  "blue-soft",
  "blue-solid",
  "blue-paper",
  "green",
  "green-soft",
  "green-paper",
  "amber",
  "amber-soft",
  "amber-solid",
  "amber-paper",
  "orange",
  "orange-soft",
  "orange-solid",
  "purple",
  "purple-soft",
  "purple-paper",
  "rose",
  "rose-soft",
  "rose-paper",
  "red",
  "red-soft",
] as const;

export type PaintRole = (typeof paintRoles)[number];

export const artworkShapeTags = ["path", "circle", "rect", "line", "ellipse"] as const;
export type ArtworkShapeTag = (typeof artworkShapeTags)[number];

export interface ArtworkShape {
  readonly tag: ArtworkShapeTag;
  /** Geometry attributes only (d, cx, r, x, width, ...), in the 24 x 24 box. */
  readonly attributes: Readonly<Record<string, string>>;
  readonly paint: PaintRole;
}

export interface Artwork {
  readonly name: string;
  /** Classes the drawn image carries before "app-icon". */
  readonly className: string;
  /** Drawn in order, later shapes over earlier ones. */
  readonly shapes: readonly ArtworkShape[];
}

export type IconVariant = "color" | "semantic" | "monochrome";
export type IconTone = "inherit" | "info" | "success" | "warning" | "danger";

const paintRoleSet: ReadonlySet<string> = new Set(paintRoles);
const shapeTagSet: ReadonlySet<string> = new Set(artworkShapeTags);

export function isPaintRole(value: string): value is PaintRole {
  return paintRoleSet.has(value);
}

/** The class a shape painted with `role` carries. */
export function paintClassName(role: PaintRole): string {
  return `icon-paint-${role}`;
}

/** A node of the line-art source set: [tag, attributes]. */
export type SourceIconNode = readonly (readonly [string, Readonly<Record<string, string | number | undefined>>])[];

export interface PaintPlan {
  /** One role per source shape, in the source's order, separated by blanks. */
  readonly roles: string;
  /**
   * Drawing order as indexes into the source shapes. Without it, fills are laid
   * down first (soft tones, then paper, then solid tones) and strokes on top,
   * each group keeping the source order, so that no fill hides a line.
   */
  readonly order?: readonly number[];
}

// Attributes that carry paint in the source set; paint comes from roles only.
const paintAttributes: ReadonlySet<string> = new Set(["fill", "stroke", "stroke-width", "color", "opacity", "key"]);

function fillLayer(role: PaintRole): number {
  if (role.endsWith("-soft")) return 0;
  if (role === "paper" || role.endsWith("-paper")) return 1;
  if (role.endsWith("-solid")) return 2;
  return 3;
}

/** "FilePlus2" -> "file-plus-2", "ArrowDownAZ" -> "arrow-down-a-z". */
export function kebabIconName(name: string): string {
  return name
    .replace(/([a-z0-9])([A-Z])/g, "$1-$2")
    .replace(/([A-Z])([A-Z])/g, "$1-$2")
    .replace(/([A-Za-z])([0-9])/g, "$1-$2")
    .toLowerCase();
}

/**
 * Converts a source node into an artwork: keeps the geometry, drops every
 * paint attribute, tags each shape with its role and orders the shapes.
 * Throws when the plan does not fit the node, so a changed source set is
 * caught when the module loads rather than drawn wrongly.
 */
export function artworkFromSource(name: string, node: SourceIconNode, plan: PaintPlan): Artwork {
  const roles = plan.roles.trim().split(/\s+/);
  if (roles.length !== node.length) {
    throw new Error(`Artwork ${name}: ${node.length} shapes but ${roles.length} paint roles`);
  }
  const shapes: ArtworkShape[] = node.map(([tag, attributes], index) => {
    const role = roles[index];
    if (!isPaintRole(role)) throw new Error(`Artwork ${name}: unknown paint role ${role}`);
    if (!shapeTagSet.has(tag)) throw new Error(`Artwork ${name}: unsupported shape ${tag}`);
    const geometry: Record<string, string> = {};
    for (const [key, value] of Object.entries(attributes)) {
      if (value === undefined || paintAttributes.has(key)) continue;
      geometry[key] = String(value);
    }
    return Object.freeze({ tag: tag as ArtworkShapeTag, attributes: Object.freeze(geometry), paint: role });
  });
  let order: readonly number[];
  if (plan.order) {
    const sorted = [...plan.order].sort((a, b) => a - b);
    if (sorted.length !== shapes.length || sorted.some((value, index) => value !== index)) {
      throw new Error(`Artwork ${name}: the drawing order must name every shape once`);
    }
    order = plan.order;
  } else {
    order = shapes
      .map((shape, index) => ({ index, layer: fillLayer(shape.paint) }))
      .sort((a, b) => a.layer - b.layer || a.index - b.index)
      .map((entry) => entry.index);
  }
  return Object.freeze({
    name,
    className: `artwork-${kebabIconName(name)}`,
    shapes: Object.freeze(order.map((index) => shapes[index])),
  });
}
