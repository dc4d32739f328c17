// The two sheets of component icons. The drawer picks its icons by these positions.

import { layOut, renderSquare } from "../relief/sheet.js";
import { banner, crossedArms, helm } from "./heraldry.js";
import {
  dungeonGate,
  festivalTent,
  foldedMap,
  key,
  lantern,
  pocketDial,
  questScroll,
  signpost,
} from "./journey.js";
import { anvil, herb, potion, purse, tome } from "./trades.js";

/** Core, questing, dungeons, events, gathering, professions, auction, character. */
const STRIP = [pocketDial, questScroll, dungeonGate, festivalTent, herb, anvil, purse, helm];

/** Cell 3 stands for classes and for anything unknown, 13 for reputations and 14 for zones. */
const GRID = [
  [pocketDial, questScroll, dungeonGate, crossedArms],
  [festivalTent, herb, anvil, purse],
  [helm, potion, tome, key],
  [lantern, banner, foldedMap, signpost],
].flat();

const renderAll = (drawings) => drawings.map((draw) => renderSquare(627, draw));

export const paintStrip = () => layOut(720, 90, 8, renderAll(STRIP));

export const paintGrid = () => layOut(1254, 1254, 4, renderAll(GRID));
