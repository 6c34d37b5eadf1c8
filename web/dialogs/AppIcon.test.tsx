// @vitest-environment jsdom
import { cleanup, render } from "@testing-library/react";
import { createRef } from "react";
import { afterEach, describe, expect, it } from "vitest";
import { AppIcon, createArtworkIcon, iconStrokeWidth } from "./AppIcon";
import * as icons from "./icons";
import { artworkNames, artworks } from "./icons/artworks";

afterEach(cleanup);

function svgOf(container: HTMLElement): SVGSVGElement {
  return container.querySelector("svg") as SVGSVGElement;
}

describe("AppIcon", () => {
  it("draws the artwork's shapes in order with their paint classes, then the children", () => {
    const { container } = render(
      <AppIcon artwork={artworks.Banknote} className=" extra ">
        <title>money</title>
      </AppIcon>,
    );
    const svg = svgOf(container);
    expect(svg.getAttribute("viewBox")).toBe("0 0 24 24");
    expect(svg.getAttribute("width")).toBe("24");
    expect(svg.getAttribute("stroke-width")).toBe("1.6");
    expect(svg.getAttribute("class")).toBe("artwork-banknote app-icon extra");
    expect(svg.dataset.appIcon).toBe("Banknote");
    expect(svg.dataset.iconVariant).toBe("color");
    expect(svg.dataset.iconTone).toBe("inherit");
    const children = Array.from(svg.children);
    expect(children.map((child) => child.getAttribute("class"))).toEqual([
      ...artworks.Banknote.shapes.map((shape) => `icon-paint-${shape.paint}`),
      null,
    ]);
    expect(children[children.length - 1].tagName).toBe("title");
  });

  it.each([
    [48, 1.6, true, 0.8],
    [48, 1.6, false, 1.6],
    [12, 2, true, 4],
    [0, 2, true, 2],
  ])("at size %s, stroke width %s (absolute %s) draws %s units", (size, width, absolute, expected) => {
    expect(iconStrokeWidth(width, size, absolute)).toBeCloseTo(expected);
    const { container } = render(<AppIcon artwork={artworks.Plus} size={size} strokeWidth={width} absoluteStrokeWidth={absolute} />);
    expect(Number(svgOf(container).getAttribute("stroke-width"))).toBeCloseTo(expected);
  });

  it.each([
    [{}, "true"],
    [{ "aria-label": "Delete" }, null],
    [{ "aria-labelledby": "x" }, null],
    [{ role: "img" }, null],
    [{ "aria-label": "Delete", "aria-hidden": true }, "true"],
  ])("with %j aria-hidden is %s", (props, hidden) => {
    const { container } = render(<AppIcon artwork={artworks.Trash2} {...props} />);
    expect(svgOf(container).getAttribute("aria-hidden")).toBe(hidden);
    expect(svgOf(container).getAttribute("focusable")).toBe("false");
  });

  it("never takes keyboard focus", () => {
    const { container } = render(<AppIcon artwork={artworks.Trash2} tabIndex={0} />);
    expect(svgOf(container).hasAttribute("tabindex")).toBe(false);
  });
});

describe("named icon components", () => {
  it("exist for every artwork except ArrowDown and ArrowUp", () => {
    const exported = icons as Record<string, unknown>;
    for (const name of artworkNames) {
      if (name === "ArrowDown" || name === "ArrowUp") expect(exported[name]).toBeUndefined();
      else expect(exported[name], name).toBeDefined();
    }
  });

  it.each([
    ["AlertTriangle", "semantic", "warning"],
    ["FileWarning", "semantic", "warning"],
    ["Trash2", "semantic", "danger"],
    ["Ban", "semantic", "inherit"],
    ["CheckCircle2", "semantic", "inherit"],
    ["PackageCheck", "semantic", "inherit"],
    ["Unplug", "semantic", "inherit"],
    ["WifiOff", "semantic", "inherit"],
    ["Wallet", "color", "inherit"],
  ])("%s defaults to the %s variant with tone %s", (name, variant, tone) => {
    const Icon = (icons as unknown as Record<string, typeof icons.Wallet>)[name];
    const { container } = render(<Icon />);
    expect(svgOf(container).dataset.iconVariant).toBe(variant);
    expect(svgOf(container).dataset.iconTone).toBe(tone);
  });

  it("lets the caller override the defaults and passes the image reference on", () => {
    const Danger = createArtworkIcon(artworks.Info, { variant: "semantic", tone: "danger", size: 16 });
    expect(Danger.displayName).toBe("Info");
    const ref = createRef<SVGSVGElement>();
    const { container } = render(<Danger ref={ref} tone="info" />);
    expect(ref.current).toBe(svgOf(container));
    expect(svgOf(container).dataset.iconTone).toBe("info");
    expect(svgOf(container).dataset.iconVariant).toBe("semantic");
    expect(svgOf(container).getAttribute("width")).toBe("16");
  });
});
