// The three lightings. Everything else about the view is the same in all of them.

import { ramp, rgb } from "./vectors.js";

/**
 * @typedef {typeof HOURS.dawn} Hour
 * `orb` is the sun or the moon, where the animation puts its glow. Ramps named for the sky run from
 * the top of the picture to the horizon; the others run from near the orb to far from it.
 */
export const HOURS = {
  dawn: {
    night: false,
    orb: [814, 322],
    sky: ramp("#23508f", "#3a70ae", "#6595c2", "#a9b4c6", "#f0c3a6", "#ffd08e"),
    halo: rgb("#ffb65c"),
    cloudiness: 0,
    cloudLight: ramp("#fff6cf", "#ffdfa8", "#ffcaa4", "#f8bfb0"),
    cloudShade: ramp("#e8a783", "#a58da6", "#737ca8", "#5669a0"),
    haze: ramp("#ffd596", "#e6b49b", "#9c9cbc", "#7189b8", "#5f7cb0"),
    mist: ramp("#ffe6b4", "#f3cdb0", "#bdb9d0", "#94a8cc"),
    direct: rgb("#ffd09a", 3.4),
    ambient: rgb("#8aa9e0", 0.72),
    lamps: 0.55,
    daylight: rgb("#ffd5a0", 2.3),
    room: rgb("#8f9bc8", 0.5),
  },
  sunset: {
    night: false,
    orb: [824, 307],
    sky: ramp("#232460", "#43337c", "#7d418a", "#c95578", "#fb7f52", "#ffac48"),
    halo: rgb("#ff8a2c"),
    cloudiness: 0.03,
    cloudLight: ramp("#ffe9a0", "#ffb257", "#ff8359", "#ec6672"),
    cloudShade: ramp("#d9663f", "#933f63", "#57336c", "#382b62"),
    haze: ramp("#ffa24c", "#dc6a5c", "#91507f", "#5f4785", "#4b407c"),
    mist: ramp("#ffc070", "#f08e6e", "#b06c92", "#7a609c"),
    direct: rgb("#ff9f58", 3.7),
    ambient: rgb("#8d80d4", 0.6),
    lamps: 0.9,
    daylight: rgb("#ffa55c", 2.6),
    room: rgb("#927fc0", 0.42),
  },
  night: {
    night: true,
    orb: [827, 183],
    sky: ramp("#070b26", "#0b1336", "#121e4c", "#1b2d63", "#2b437e", "#435d98"),
    halo: rgb("#5f7fdc", 0.45),
    cloudiness: -0.1,
    cloudLight: ramp("#d3ddff", "#8299d8", "#5568ac", "#414f92"),
    cloudShade: ramp("#3b4c8a", "#222f63", "#182250", "#131a42"),
    haze: ramp("#4d69a8", "#3b5494", "#2a3e7a", "#203066", "#1b2858"),
    mist: ramp("#7d9ad4", "#5f7dbc", "#435c9c", "#31457e"),
    direct: rgb("#94b6ff", 0.95),
    ambient: rgb("#5670d0", 0.3),
    lamps: 1.3,
    daylight: rgb("#86aaff", 1.2),
    room: rgb("#6874c4", 0.3),
  },
};
