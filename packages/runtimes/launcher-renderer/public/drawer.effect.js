// The group bar and its drawer: the add-ons of the last check, as an "Add-on" and a "Guides" group.
// It only shows what it is handed, and changes nothing outside the bar.

import { isFreshInstall, isGuide, needsSync } from "./updates.js";

const CLOSED = -1;
const GROUP_NAMES = ["Add-on", "Guides"];
const CORE_NAME = /^(Marrowbys|MarrowbysProbe|Marrowbys_(Data|AuctionData|Textures|Nav_.+))$/;
const SHOWN_REVISION_LENGTH = 10;

/** The cells of the icon strip, a single row of eight. */
const hearth = {
  core: 0,
  questing: 1,
  dungeons: 2,
  events: 3,
  gathering: 4,
  professions: 5,
  auction: 6,
  character: 7,
};

/**
 * The components whose icon is in the strip.
 * @type {Map<string, keyof typeof hearth>}
 */
const tabs = new Map([
  ["Marrowbys", "core"],
  ["Marrowbys_Questing", "questing"],
  ["Marrowbys_Dungeons", "dungeons"],
  ["Marrowbys_Events", "events"],
  ["Marrowbys_Gathering", "gathering"],
  ["Marrowbys_Professions", "professions"],
  ["Marrowbys_Auction", "auction"],
  ["Marrowbys_Character", "character"],
  ["Marrowbys_Guides_Leveling", "questing"],
  ["Marrowbys_Guides_Dungeons", "dungeons"],
  ["Marrowbys_Guides_Events", "events"],
  ["Marrowbys_Guides_Professions", "professions"],
]);

/** All others take a cell of the four by four grid of illustrations. */
const illustrations = new Map([
  ["Marrowbys_Guides_Classes", 3],
  ["Marrowbys_Guides_Reputations", 13],
  ["Marrowbys_Guides_Zones", 14],
]);
const DEFAULT_ILLUSTRATION = 3;

/**
 * Wires the group bar. It draws nothing before the first `update`.
 * @param {(cue: Cue) => void} sound
 */
export function createDrawer(sound) {
  const bar = find(".groups");
  const buttons = [...document.querySelectorAll(".group")].filter(
    (group) => group instanceof HTMLButtonElement,
  );
  const drawer = find("#info");
  const plate = find("#revision");
  const list = find("#components");

  let openGroup = CLOSED;
  /** @type {Checked | null} */
  let checked = null;
  let syncing = false;
  let fallback = "Not checked";

  /**
   * Shows a new plan. Called on every redraw of the page, so it does nothing unless something
   * changed: the list keeps its scroll position.
   * @param {Checked | null} next
   * @param {boolean} installing Whether content is being installed.
   * @param {string} message What a group without components says.
   */
  function update(next, installing, message = "Not checked") {
    if (next === checked && installing === syncing && message === fallback) return;
    checked = next;
    syncing = installing;
    fallback = message;
    if (!checked) openGroup = CLOSED;
    render();
  }

  /** @param {number} index */
  function open(index) {
    sound("open");
    openGroup = index;
    render();
  }

  /** Closes the open group, if any, and hands the focus back to its button. */
  function close(audible = true) {
    if (openGroup === CLOSED) return;
    if (audible) sound("close");
    const button = buttons[openGroup];
    openGroup = CLOSED;
    render();
    button.focus({ preventScroll: true });
  }

  function render() {
    const isOpen = openGroup !== CLOSED;
    bar.classList.toggle("open", isOpen);
    drawer.inert = !isOpen;

    const groups = groupComponents(checked?.plan.addons ?? []);
    buttons.forEach((button, index) => renderButton(button, index, groups[index]));
    // A closing drawer keeps its items, which show until the buttons have slid back over them.
    if (isOpen) renderList(groups[openGroup]);
    renderPlate(isOpen && checked ? revisionOf(checked, openGroup, groups[openGroup]) : "");
  }

  /**
   * @param {HTMLButtonElement} button
   * @param {number} index
   * @param {Component[]} rows
   */
  function renderButton(button, index, rows) {
    button.disabled = rows.length === 0;
    button.inert = openGroup !== CLOSED && openGroup !== index;
    button.setAttribute("aria-expanded", String(openGroup === index));

    const summary = rows.length === 0 ? fallback : summarize(rows, syncing);
    button.title = summary;
    button.setAttribute("aria-description", summary);
    button.setAttribute("aria-label", GROUP_NAMES[index]);

    const look = lookOf(rows);
    for (const name of ["current", "amber", "dim"]) button.classList.toggle(name, name === look);
    // The green seal says "up to date" by itself.
    const subtitle = button.querySelector("small");
    if (subtitle) subtitle.textContent = look === "current" ? "" : summary;
  }

  /** @param {Component[]} rows */
  function renderList(rows) {
    drawer.setAttribute("aria-label", GROUP_NAMES[openGroup]);
    list.replaceChildren(...rows.map(createItem));
    list.scrollLeft = 0;
  }

  /** @param {string} revision */
  function renderPlate(revision) {
    plate.textContent = revision.slice(0, SHOWN_REVISION_LENGTH);
    plate.title = revision && `Revision · ${revision}`;
  }

  buttons.forEach((button, index) => {
    button.addEventListener("click", () => (openGroup === CLOSED ? open(index) : close()));
  });
  document.addEventListener("keydown", ({ key }) => {
    if (key === "Escape") close();
  });
  document.addEventListener("pointerdown", ({ target }) => {
    if (!(target instanceof Element) || bar.contains(target) || target.closest("#sound")) return;
    // A button is about to play its own cue.
    close(!target.closest("button"));
  });

  return { close, update };
}

/**
 * Sorts a plan's rows into the two groups, keeping their order. The add-ons that make up the core
 * are one component to the player, so they are folded into one row that leads the first group.
 * @param {Component[]} addons
 * @returns {[Component[], Component[]]} The add-on rows and the guides rows.
 */
export function groupComponents(addons) {
  const core = addons.filter(({ name }) => isCore(name));
  const features = addons.filter((addon) => !isCore(addon.name) && !isGuide(addon));
  if (core.length > 0) features.unshift(foldCore(core));
  return [features, addons.filter(isGuide)];
}

/**
 * An add-on's folder name as the player reads it.
 * @param {string} name
 */
export function displayName(name) {
  if (isCore(name)) return "Core";
  return name
    .replace(/^Marrowbys_(Guides_)?/, "")
    .replace(/^Nav_/, "Navigation · ")
    .replaceAll("_", " ");
}

/** @param {string} name */
function isCore(name) {
  return CORE_NAME.test(name);
}

/** @param {Component} row */
function isUpToDate(row) {
  return row.state === "upToDate";
}

/**
 * The core takes the state of whichever part most needs attention.
 * @param {Component[]} core
 * @returns {Component}
 */
function foldCore(core) {
  const leading =
    core.find((row) => row.state === "change") ??
    core.find(needsSync) ??
    core.find(isUpToDate) ??
    core[0];
  return { ...leading, name: "Marrowbys", fresh: core.every((row) => row.fresh) };
}

/**
 * The class of a group's button.
 * @param {Component[]} rows
 */
function lookOf(rows) {
  if (rows.some(needsSync)) return "amber";
  return rows.some(isUpToDate) ? "current" : "dim";
}

/**
 * @param {Component[]} rows
 * @param {boolean} syncing
 */
function summarize(rows, syncing) {
  const changes = rows.filter(needsSync);
  if (changes.length === 0) return rows.some(isUpToDate) ? "Up to date" : "Unavailable";
  if (syncing) return "Installing…";
  return changes.every(isFreshInstall) ? "Ready to install" : "Update available";
}

/**
 * A group's build revision, or else its share of a release named "add-on+guides". Empty when the
 * player has none of the group and is getting none.
 * @param {Checked} checked
 * @param {number} index
 * @param {Component[]} rows
 */
function revisionOf({ revisions, release }, index, rows) {
  if (lookOf(rows) === "dim") return "";
  return revisions?.[index] ?? release.split("+")[index] ?? release;
}

/** @param {Component} row */
function createItem({ name, state }) {
  const item = document.createElement("li");
  item.dataset.state = state;
  item.append(createIcon(name), createText("span", displayName(name)));
  if (state === "locked") item.append(createText("small", "Locked"));
  return item;
}

/** @param {string} name */
function createIcon(name) {
  const icon = document.createElement("i");
  icon.setAttribute("aria-hidden", "true");
  const tab = tabs.get(name);
  if (tab) {
    icon.className = "hearth";
    icon.style.setProperty("--cell", `${(hearth[tab] * 100) / 7}% 50%`);
  } else {
    const cell = illustrations.get(name) ?? DEFAULT_ILLUSTRATION;
    const [column, row] = [cell % 4, Math.floor(cell / 4)];
    icon.style.setProperty("--cell", `${(column * 100) / 3}% ${(row * 100) / 3}%`);
  }
  return icon;
}

/**
 * @param {string} tag
 * @param {string} text
 */
function createText(tag, text) {
  const element = document.createElement(tag);
  element.textContent = text;
  return element;
}

/** @param {string} selector */
function find(selector) {
  const element = document.querySelector(selector);
  if (!(element instanceof HTMLElement)) throw new Error(`Missing ${selector}`);
  return element;
}
