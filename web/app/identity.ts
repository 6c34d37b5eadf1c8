// Identity of the application; the native configuration carries the same values.
export const PRODUCT_NAME = "Nestkeep";
export const PRODUCT_VERSION = "1.7.6";
