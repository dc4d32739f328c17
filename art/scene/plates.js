// The four plates. One valley is drawn, lit for the hour, and seen past the cabin and the traveller.

import { drawCabin } from "./cabin.js";
import { HOURS } from "./hours.js";
import { paintCabin, paintTraveller } from "./indoors.js";
import { drawLand } from "./land.js";
import { paintOutdoors } from "./outdoors.js";
import { Picture } from "./picture.js";
import { drawTraveller } from "./traveller.js";

const VALLEY_SIZE = 1254;

function paintView(land, scene) {
  const picture = new Picture();
  paintOutdoors(picture, land, HOURS[scene]);
  paintCabin(picture, drawCabin(scene), HOURS[scene]);
  return picture;
}

/**
 * The view with the traveller in it.
 * @param {keyof typeof HOURS} scene
 */
export function paintPlate(scene) {
  const picture = paintView(drawLand(), scene);
  paintTraveller(picture, drawTraveller(scene), HOURS[scene]);
  return picture.develop(picture.bloom());
}

/** The view without him: night above, sunset below. */
export function paintValley() {
  const land = drawLand();
  const canvas = new OffscreenCanvas(VALLEY_SIZE, VALLEY_SIZE);
  const context = canvas.getContext("2d");
  context.imageSmoothingQuality = "high";
  ["night", "sunset"].forEach((scene, half) => {
    const picture = paintView(land, scene);
    context.drawImage(
      picture.develop(picture.bloom()),
      0,
      (half * VALLEY_SIZE) / 2,
      VALLEY_SIZE,
      VALLEY_SIZE / 2,
    );
  });
  return canvas;
}
