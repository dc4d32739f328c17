import { webpRecipes } from "../lib/recipe.js";

export const recipes = webpRecipes(import.meta.url, {
  button: ["buttons.js", "paintActionButton", 88],
  chrome: ["buttons.js", "paintChrome", 85],
  starwell: ["buttons.js", "paintStarwell", 95],
  wordmark: ["wordmark.js", "paintWordmark", 88],
  walnut: ["textures.js", "paintWalnut", 78],
  leather: ["textures.js", "paintLeather", 80],
});
