// The rules that decide which add-ons need work and what the update tab offers. The big button,
// the tab and the drawer all ask here, so they never disagree.

/**
 * @typedef {object} Prompt
 * @property {string} label
 * @property {"checking" | "idle" | "available" | "failed" | "current"} tone The lamp's colour.
 * @property {"check" | "desktop" | "content"} action What a press on the tab runs.
 */

/**
 * Whether the next sync touches this add-on. A locked one that is still on disk gets removed.
 * @param {Component} addon
 */
export function needsSync(addon) {
  return addon.state === "change" || (addon.state === "locked" && addon.installed === true);
}

/**
 * The add-ons that the next sync touches; none without a plan.
 * @param {Checked | null} checked
 */
export function pendingChanges(checked) {
  return checked?.plan.addons.filter(needsSync) ?? [];
}

/**
 * Whether the next sync installs this add-on for the first time.
 * @param {Component} addon
 */
export function isFreshInstall(addon) {
  return addon.state === "change" && addon.fresh === true;
}

/** @param {Component} addon */
export function isGuide(addon) {
  return addon.name.startsWith("Marrowbys_Guides_");
}

/**
 * What the update tab says and does. The first rule that applies wins.
 * @param {Pick<PageState, "desktop" | "checked" | "status" | "checking" | "running">} state
 * @returns {Prompt}
 */
export function updatePrompt({ desktop, checked, status, checking, running }) {
  if (checking || desktop.state === "checking") return recheck("Checking…", "checking");
  if (status?.channel === "local") return recheck("Local development", "idle");

  if (desktop.state === "available") {
    return offer(running ? "Desktop update" : "Update & restart", "desktop");
  }
  const changes = pendingChanges(checked);
  if (changes.length > 0) {
    return offer(running ? "Updates available" : describeChanges(changes), "content");
  }

  if (desktop.state === "failed") return recheck("Desktop check failed", "failed");
  if (status && !status.accountError && (!status.account || !status.wow)) {
    return recheck("Check for updates", "idle");
  }
  if (!checked || !status || status.accountError) return recheck("Check failed", "failed");
  if (desktop.state === "disabled") return recheck("Content up to date", "idle");
  return recheck("All up to date", "current");
}

/**
 * @param {string} label
 * @param {Prompt["tone"]} tone
 * @returns {Prompt}
 */
function recheck(label, tone) {
  return { label, tone, action: "check" };
}

/**
 * @param {string} label
 * @param {InstallKind} action
 * @returns {Prompt}
 */
function offer(label, action) {
  return { label, tone: "available", action };
}

/** @param {Component[]} changes */
function describeChanges(changes) {
  const verb = changes.every(isFreshInstall) ? "Install" : "Update";
  if (changes.every(isGuide)) return `${verb} guides`;
  return changes.some(isGuide) ? `${verb} content` : `${verb} add-on`;
}
