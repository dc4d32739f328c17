// The four plates. One valley is drawn, lit for the hour, and seen past the cabin and the traveller.

import { drawCabin } from "./cabin.js";
import { HOURS } from "./hours.js";
import { paintCabin, paintTraveller } from "./indoors.js";
import { drawLand } from "./land.js";
import { lightRoads, paintOutdoors } from "./outdoors.js";
import { Picture, sharpened } from "./picture.js";
import { drawTraveller } from "./traveller.js";

const VALLEY_SIZE = 1254;

/** @param {typeof lightRoads} [retouch] Goes over the valley before the cabin hides its edges. */
function paintView(land, scene, retouch) {
  const picture = new Picture();
  paintOutdoors(picture, land, HOURS[scene]);
  retouch?.(picture, land);
  paintCabin(picture, drawCabin(scene), HOURS[scene]);
  return picture;
}

/**
 * The view with the traveller in it.
 * @param {keyof typeof HOURS} scene
 */
export function paintPlate(scene) {
  const land = drawLand();
  const picture = paintView(land, scene, scene === "dawn" ? undefined : lightRoads);
  paintTraveller(picture, drawTraveller(scene), HOURS[scene]);
  return sharpened(picture.develop(), 0.2);
}

/** The view without him: night above, sunset below. */
export function paintValley() {
  const land = drawLand();
  const canvas = new OffscreenCanvas(VALLEY_SIZE, VALLEY_SIZE);
  const context = canvas.getContext("2d");
  context.imageSmoothingQuality = "high";
  ["night", "sunset"].forEach((scene, half) => {
    const picture = paintView(land, scene);
    context.drawImage(picture.develop(), 0, (half * VALLEY_SIZE) / 2, VALLEY_SIZE, VALLEY_SIZE / 2);
  });
  // Stored smaller than it is shown on most screens, so it needs more.
  return sharpened(canvas, 0.55);
}
