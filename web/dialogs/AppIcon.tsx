// Draws an artwork definition as a 24-unit vector image. Paint comes from the
// style sheet: each shape carries its role's class, the image its variant and
// tone as data attributes.

import { createElement, forwardRef, type ForwardRefExoticComponent, type ReactNode, type Ref, type RefAttributes, type SVGProps } from "react";
import { paintClassName, type Artwork, type IconTone, type IconVariant } from "./icons/artwork";
import "./dialogs.css";

export interface AppIconProps extends Omit<SVGProps<SVGSVGElement>, "ref" | "children"> {
  readonly artwork: Artwork;
  readonly iconRef?: Ref<SVGSVGElement>;
  readonly size?: number | string;
  readonly strokeWidth?: number | string;
  /** Keeps the line `strokeWidth` pixels thick whatever the size. */
  readonly absoluteStrokeWidth?: boolean;
  readonly variant?: IconVariant;
  readonly tone?: IconTone;
  readonly className?: string;
  readonly children?: ReactNode;
}

/** The stroke width in grid units. */
export function iconStrokeWidth(strokeWidth: number | string, size: number | string, absolute: boolean): number {
  const width = Number(strokeWidth);
  const pixels = Number(size);
  return absolute && pixels > 0 ? (width * 24) / pixels : width;
}

export function AppIcon({
  artwork,
  iconRef,
  size = 24,
  strokeWidth = 1.6,
  absoluteStrokeWidth = false,
  variant = "color",
  tone = "inherit",
  className,
  children,
  tabIndex: _tabIndex,
  ...rest
}: AppIconProps) {
  const labelled = rest["aria-label"] !== undefined || rest["aria-labelledby"] !== undefined || rest.role === "img";
  const ariaHidden = rest["aria-hidden"] !== undefined ? rest["aria-hidden"] : labelled ? undefined : true;
  const classes = [artwork.className, "app-icon", className ?? ""].join(" ").trim().replace(/\s+/g, " ");
  return (
    <svg
      xmlns="http://www.w3.org/2000/svg"
      width={size}
      height={size}
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      strokeLinecap="round"
      strokeLinejoin="round"
      {...rest}
      ref={iconRef}
      strokeWidth={iconStrokeWidth(strokeWidth, size, absoluteStrokeWidth)}
      className={classes}
      data-app-icon={artwork.name}
      data-icon-variant={variant}
      data-icon-tone={tone}
      aria-hidden={ariaHidden}
      focusable="false"
    >
      {artwork.shapes.map((shape, index) =>
        createElement(shape.tag, { key: index, ...shape.attributes, className: paintClassName(shape.paint) }),
      )}
      {children}
    </svg>
  );
}

/** Settings of a named icon component: everything of `AppIcon` except the artwork. */
export type ArtworkIconProps = Omit<AppIconProps, "artwork" | "iconRef">;
export type ArtworkIcon = ForwardRefExoticComponent<ArtworkIconProps & RefAttributes<SVGSVGElement>>;

/** A named icon component drawing `artwork`, with `defaults` under the caller's settings. */
export function createArtworkIcon(artwork: Artwork, defaults: ArtworkIconProps = {}): ArtworkIcon {
  return createNamedArtworkIcon(artwork.name, () => artwork, defaults);
}

/** A named icon component drawing the artwork `read` answers, read at each render (made only once drawn). */
export function createNamedArtworkIcon(name: string, read: () => Artwork, defaults: ArtworkIconProps = {}): ArtworkIcon {
  const Icon = forwardRef<SVGSVGElement, ArtworkIconProps>(function ArtworkIconComponent(props, ref) {
    return <AppIcon {...defaults} {...props} artwork={read()} iconRef={ref} />;
  });
  Icon.displayName = name;
  return Icon;
}
