// The three lightings. Everything else about the view is the same in all of them.

import { rgb } from "../relief/colour.js";
import { ramp, shining } from "./vectors.js";

/**
 * @typedef {typeof HOURS.dawn} Hour
 * `orb` is the sun or the moon, where the animation puts its glow. The sun's `disc` is gold, since
 * that orange glow would look like a stain on white. The `sky` ramp runs from the top of the picture
 * to the horizon; the others run from near the orb to far from it. `direct` and `ambient` light the
 * valley, `daylight` and `room` the cabin, and `lamps` is how brightly every fire burns.
 */
export const HOURS = {
  dawn: {
    night: false,
    orb: [814, 322],
    disc: shining("#ffeaa8", 1.3),
    sky: ramp("#23508f", "#3a70ae", "#6595c2", "#a4a8c4", "#e8b09c", "#f8b070"),
    halo: shining("#ffb65c", 0.8),
    cloudiness: 0,
    cloudLight: ramp("#fff6cf", "#ffdfa8", "#ffcaa4", "#f8bfb0"),
    cloudShade: ramp("#e8a783", "#a58da6", "#737ca8", "#5669a0"),
    haze: ramp("#f4bc84", "#d4a498", "#9c9cbc", "#7189b8", "#5f7cb0"),
    mist: ramp("#ffe6b4", "#f3cdb0", "#bdb9d0", "#94a8cc"),
    direct: shining("#ffcb98", 3),
    ambient: shining("#8aa9e0", 0.72),
    glitter: shining("#ffe4a8", 1),
    lamps: 0.55,
    daylight: shining("#ffd5a0", 2.3),
    room: shining("#98a8dc", 0.6),
  },
  sunset: {
    night: false,
    orb: [824, 307],
    disc: shining("#ffe08a", 1.1),
    sky: ramp("#232460", "#43337c", "#7d418a", "#bc5074", "#ec7050", "#f89038"),
    halo: rgb("#ff8a2c"),
    cloudiness: 0.03,
    cloudLight: ramp("#ffe9a0", "#ffb257", "#ff8359", "#ec6672"),
    cloudShade: ramp("#d9663f", "#933f63", "#57336c", "#382b62"),
    haze: ramp("#f08c48", "#c86060", "#91507f", "#5f4785", "#4b407c"),
    mist: ramp("#ffc070", "#f08e6e", "#b06c92", "#7a609c"),
    direct: shining("#ffa868", 3.2),
    ambient: shining("#8d80d4", 0.6),
    glitter: shining("#ffcc70", 1),
    lamps: 0.9,
    daylight: shining("#ffb070", 2.6),
    room: shining("#9488d8", 0.52),
  },
  night: {
    night: true,
    orb: [827, 183],
    disc: shining("#f3f4ff", 1.05),
    sky: ramp("#070b26", "#0b1336", "#121e4c", "#1b2d63", "#2b437e", "#435d98"),
    halo: shining("#5f7fdc", 0.45),
    cloudiness: -0.14,
    cloudLight: ramp("#aebcf0", "#6f84c4", "#4c5ea0", "#414f92"),
    cloudShade: ramp("#3b4c8a", "#222f63", "#182250", "#131a42"),
    haze: ramp("#4d69a8", "#3b5494", "#2a3e7a", "#203066", "#1b2858"),
    mist: ramp("#7d9ad4", "#5f7dbc", "#435c9c", "#31457e"),
    direct: shining("#94b6ff", 1.15),
    ambient: shining("#5670d0", 0.3),
    glitter: shining("#c4d6ff", 0.7),
    lamps: 1.3,
    daylight: shining("#86aaff", 1.2),
    room: shining("#6c7cd4", 0.36),
  },
};
