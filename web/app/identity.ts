// Identity of the application; the native configuration carries the same values.
export const PRODUCT_NAME = "Nestkeep";
export const PRODUCT_VERSION = "1.7.6";
/** The maker's website, opened by the about dialog. */
export const MAKER_NAME = "Corvane Software";
export const MAKER_WEBSITE = "https://corvane.software";
