import { webpRecipes } from "../lib/recipe.js";

export const recipes = webpRecipes(import.meta.url, {
  "hearth-tabs": ["sheets.js", "paintStrip", "lossless"],
  components: ["sheets.js", "paintGrid", 82],
});
