import { ICONS } from "../lib/folders.js";
import { webpRecipes } from "../lib/recipe.js";
import { encodeIcns, encodeIco } from "./containers.js";

const EMBLEM = new URL("emblem.js", import.meta.url);

/** @type {Record<string, import("../make.js").Recipe>} */
export const recipes = {
  ...webpRecipes(import.meta.url, { waypost: ["emblem.js", "paintEmblem", 92] }),

  async icons(studio) {
    const emblems = {};
    for (const size of [16, 24, 32, 48, 64, 128, 256, 512]) {
      emblems[size] = await studio.paint(EMBLEM, "paintEmblem", size);
    }
    const inSizes = (...sizes) => sizes.map((size) => emblems[size]);
    return {
      [`${ICONS}/32x32.png`]: emblems[32].png,
      [`${ICONS}/128x128.png`]: emblems[128].png,
      [`${ICONS}/128x128@2x.png`]: emblems[256].png,
      [`${ICONS}/icon.ico`]: encodeIco(inSizes(16, 24, 32, 48, 64, 256)),
      [`${ICONS}/icon.icns`]: encodeIcns(inSizes(32, 64, 128, 256)),
      [`${ICONS}/icon.png`]: emblems[512].png,
      [`${ICONS}/tray.rgba`]: emblems[32].rgba,
    };
  },
};
