import { ASSETS } from "../lib/folders.js";
import { encodeWebp } from "../lib/webp.js";

const PLATES = new URL("plates.js", import.meta.url);

/** @returns {import("../make.js").Recipe} */
const plate = (name, quality, painter) => async (studio) => ({
  [`${ASSETS}/${name}.webp`]: encodeWebp(await studio.paint(PLATES, painter, name), quality),
});

export const recipes = {
  dawn: plate("dawn", 93, "paintPlate"),
  sunset: plate("sunset", 92, "paintPlate"),
  night: plate("night", 92, "paintPlate"),
  valley: plate("valley", 97, "paintValley"),
};
