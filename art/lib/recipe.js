import { ASSETS } from "./folders.js";
import { encodeWebp } from "./webp.js";

/**
 * Recipes for pictures of the page that each take one painter and give one WebP file.
 * @param {string} base The address against which the painters' files are resolved.
 * @param {Record<string, [file: string, painter: string, quality: number | "lossless"]>} pictures
 * @returns {Record<string, import("../make.js").Recipe>}
 */
export function webpRecipes(base, pictures) {
  return Object.fromEntries(
    Object.entries(pictures).map(([name, [file, painter, quality]]) => [
      name,
      async (studio) => {
        const picture = await studio.paint(new URL(file, base), painter);
        return { [`${ASSETS}/${name}.webp`]: encodeWebp(picture, quality) };
      },
    ]),
  );
}
