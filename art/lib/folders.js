// Where the results go, from the repository's root.

export const ASSETS = "packages/runtimes/launcher-renderer/public/assets";
export const SOUNDS = "packages/runtimes/launcher-renderer/public/sounds";
export const ICONS = "packages/runtimes/launcher-main/public/icons";
