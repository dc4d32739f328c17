// The page's entry module. It owns the page state, runs the player's actions and draws the result.
// It decides nothing that the native side owns: every action is a native command, every rejection
// is a sentence to show as it comes, and every change of state ends in `render`.
//
// The sections, in order: state, actions, background checks, drawing, the update tab, the channel
// popup, the loading overlay, helpers, and the wiring that starts it all.

import { createDrawer } from "./drawer.effect.js";
import { startLandscape } from "./landscape.effect.js";
import { createSound } from "./sound.effect.js";
import { isFreshInstall, needsSync, pendingChanges, updatePrompt } from "./updates.js";

const EMBLEM = "assets/waypost.webp";
const SESSION_CHECK_INTERVAL_MS = 60_000;
const OVERLAY_SHORTEST_MS = 650;
const OVERLAY_LONGEST_MS = 1400;
const OVERLAY_FADE_MS = 500;
/** A label of this many characters needs smaller type to fit the big button. */
const COMPACT_LABEL_LENGTH = 7;

// ---------- State ----------

// First of all, so that the scene runs even if a later step stops the module.
const setScene = startLandscape();
const shell = requireShell();

const view = {
  primary: elementOfKind("primary", HTMLButtonElement),
  status: element("status"),
  detail: element("detail"),
  percent: element("percent"),
  transfer: element("transfer"),
  error: element("error"),
  progress: elementOfKind("progress", HTMLProgressElement),
  signIn: elementOfKind("sign-in", HTMLButtonElement),
  accountCard: element("account-card"),
  avatar: elementOfKind("avatar", HTMLImageElement),
  accountName: element("account-name"),
  signOut: elementOfKind("sign-out", HTMLButtonElement),
  choose: elementOfKind("choose-wow", HTMLButtonElement),
  wowPath: element("wow-path"),
  channel: elementOfKind("channel", HTMLButtonElement),
  picker: element("channel-picker"),
  options: element("desktop-options"),
  channels: [...element("channels").querySelectorAll("button")],
  desktopVersion: element("desktop-version"),
  tab: element("update-tab"),
  updateAction: elementOfKind("update-action", HTMLButtonElement),
  updateLabel: element("update-label"),
  check: elementOfKind("check-updates", HTMLButtonElement),
};

/** @type {PageState} */
const state = {
  status: null,
  checked: null,
  desktop: { state: "checking" },
  installing: null,
  checking: false,
  busy: false,
  starting: false,
  running: false,
};

/** Raised by every action and refresh. A refresh lands only if nothing started after it. */
let generation = 0;
/** Lets a session check notice an action that came and went while it waited. */
let actionsStarted = 0;
/** Why the last check for a launcher update failed: the update tab's tooltip. */
let desktopError = "";
let checkingSession = false;

const sound = createSound(elementOfKind("sound", HTMLButtonElement));
const drawer = createDrawer(sound);

// ---------- Actions ----------

/**
 * What the big button offers. The first rule that applies wins.
 * @returns {PrimaryAction}
 */
function primaryAction() {
  const { status, checked, desktop } = state;
  const playAction = { label: "Play", run: play };
  if (!status) return { label: "Retry", run: retry };
  if (status.channel === "local" && status.wow) return playAction;
  if (isSignedOut(status)) return { label: "Sign in", run: signIn };
  if (!status.wow) return { label: "Find WoW", run: chooseWow };
  if (!status.canInstall) return playAction;

  // Plain updates never stand between the player and the game: the update tab offers those,
  // unless it is taken by an update of the launcher itself.
  const changes = pendingChanges(checked);
  const addsOrRemoves = changes.some((addon) => addon.fresh || addon.state === "locked");
  const tabIsTaken = changes.length > 0 && desktop.state === "available";
  if (!addsOrRemoves && !tabIsTaken) return playAction;
  return { label: changes.every(isFreshInstall) ? "Install" : "Update", run: sync };
}

function pressPrimary() {
  const { run } = primaryAction();
  sound(run === play ? "press" : "select");
  inBackground(run());
}

/**
 * Runs one action of the player's and shows its failure. While it runs, any other is dropped.
 * @param {() => Promise<void>} work
 * @param {InstallKind | null} kind The installation whose progress the meter is to follow.
 */
async function busy(work, kind = null) {
  if (state.busy) return;
  generation += 1;
  actionsStarted += 1;
  state.checking = false;
  state.busy = true;
  state.installing = kind;
  drawer.close();
  showFeedback({ status: state.starting ? "Starting WoW Forever…" : "Checking your route…" });
  clearError();
  render();
  try {
    await work();
  } catch (error) {
    showError(error);
  } finally {
    state.busy = false;
    state.starting = false;
    state.installing = null;
    showTransfer(0, null);
    render();
  }
}

/** @param {() => Promise<void>} work */
function startBusy(work) {
  inBackground(busy(work));
}

function retry() {
  return busy(refresh);
}

function signIn() {
  return busy(async () => {
    showFeedback({ status: "Continue in your browser…" });
    await shell.commands.call("sign_in");
    await refresh();
  });
}

function signOut() {
  return busy(async () => {
    try {
      await shell.commands.call("sign_out");
    } finally {
      // Even a rejected sign-out has forgotten the account on this machine.
      await refresh();
    }
  });
}

function chooseWow() {
  return busy(async () => {
    const chosen = await shell.commands.call("choose_wow");
    if (chosen) await refresh();
  });
}

function sync() {
  return busy(async () => {
    state.checked = await shell.commands.call("sync");
    if (!state.checked.plan.addons.some(needsSync)) sound("ready");
  }, "content");
}

async function play() {
  if (state.running || state.busy) return;
  state.starting = true;
  await busy(async () => {
    await shell.commands.call("play");
    await readGame();
  });
}

/** @param {Channel} channel */
function switchChannel(channel) {
  return busy(async () => {
    await shell.commands.call("set_channel", { channel });
    await refresh();
  }, "content");
}

async function installDesktopUpdate() {
  const { desktop, status } = state;
  if (desktop.state !== "available" || !status || status.channel === "local") return;
  await busy(async () => {
    // An answer means that nothing was installed: an installation ends the program instead.
    const request = { channel: status.channel, install: desktop.version };
    state.desktop = await shell.commands.call("update_launcher", request);
  }, "desktop");
}

// ---------- Background checks ----------

/** Re-reads everything that the page shows. An overtaken refresh changes nothing. */
async function refresh() {
  const ticket = ++generation;
  const overtaken = () => generation !== ticket;
  state.checking = true;
  clearError();
  renderUpdates();
  try {
    const status = await shell.commands.call("status");
    if (overtaken()) return;
    const checks = await Promise.allSettled([checkDesktop(status), checkContent(status)]);
    if (!overtaken()) landChecks(status, ...checks);
  } catch (error) {
    if (!overtaken()) landFailure(error);
  } finally {
    if (!overtaken()) {
      state.checking = false;
      render();
    }
  }
}

/** @param {Status} status */
async function checkDesktop({ channel }) {
  return channel === "local" ? null : shell.commands.call("update_launcher", { channel });
}

/** @param {Status} status */
async function checkContent({ channel, account, accountError, wow, canInstall }) {
  const possible = channel !== "local" && account && wow && canInstall && !accountError;
  return possible ? shell.commands.call("check") : null;
}

/**
 * @param {Status} status
 * @param {PromiseSettledResult<DesktopUpdate | null>} desktop
 * @param {PromiseSettledResult<Checked | null>} content
 */
function landChecks(status, desktop, content) {
  if (desktop.status === "fulfilled") {
    state.desktop = desktop.value ?? { state: "disabled" };
    desktopError = "";
  } else {
    state.desktop = { state: "failed" };
    desktopError = `Desktop check failed · ${desktop.reason}`;
  }
  state.status = status;
  state.checked = content.status === "fulfilled" ? content.value : null;
  const error = content.status === "rejected" ? content.reason : status.accountError;
  if (error) showError(error);
}

/** @param {unknown} error */
function landFailure(error) {
  state.status = null;
  state.checked = null;
  state.desktop = { state: "failed" };
  desktopError = String(error);
  showError(error);
}

function checkUpdates() {
  if (!isOccupied()) inBackground(refresh());
}

/** Keeps an idle window in step with an account that was revoked or changed elsewhere. */
async function checkSession() {
  const current = state.status;
  if (checkingSession || state.busy || !current?.account) return;
  checkingSession = true;
  try {
    const actionsBefore = actionsStarted;
    const next = await shell.commands.call("status");
    if (state.status !== current || actionsStarted !== actionsBefore || next.accountError) return;
    const sameUser = next.account?.user.id === current.account.user.id;
    if (sameUser && next.channel === current.channel) return;

    state.status = next;
    state.checked = null;
    state.desktop = { state: "disabled" };
    render();
    await refresh();
  } finally {
    checkingSession = false;
  }
}

async function readGame() {
  showGame(await shell.commands.call("game_running"));
}

/** @param {boolean} running */
function showGame(running) {
  if (running === state.running) return;
  state.running = running;
  render();
}

// ---------- Drawing ----------

/** Applies the whole state to the document. */
function render() {
  const action = primaryAction();
  const playing = state.running && (action.run === play || action.run === sync);
  renderPrimary(action, playing);
  renderChannels();
  renderFolder();
  if (state.status) view.desktopVersion.textContent = `Desktop v${state.status.version}`;
  // A running action speaks for itself.
  if (!state.busy) showFeedback(idleFeedback(action, playing));
  setScene(sceneFor(action));
  renderAccount();
  renderUpdates();
}

/**
 * @param {PrimaryAction} action
 * @param {boolean} playing
 */
function renderPrimary(action, playing) {
  const idleLabel = playing ? "Running" : action.label;
  const label = state.busy ? busyLabel() : idleLabel;
  const installs = action.run === sync;
  view.primary.textContent = label;
  view.primary.classList.toggle("install", installs);
  view.primary.classList.toggle("compact", !installs && label.length >= COMPACT_LABEL_LENGTH);
  view.primary.disabled = state.busy || playing;
}

function busyLabel() {
  if (state.starting) return "Starting…";
  return state.installing ? "Installing…" : "Checking…";
}

function renderChannels() {
  const { status } = state;
  view.channel.disabled = state.busy;
  if (state.busy) closeChannels();

  const name = element("channel-name");
  for (const option of view.channels) {
    const selected = option.value === currentChannel();
    const needsAccount = option.value !== "local";
    option.hidden = !selected && !isChannelOffered(option.value);
    option.disabled = state.running || !status?.wow || (needsAccount && !status.account);
    option.setAttribute("aria-pressed", String(selected));
    if (selected) name.textContent = option.textContent;
  }
  view.channel.setAttribute("aria-label", `Release channels · ${name.textContent}`);
}

/** @param {string} channel */
function isChannelOffered(channel) {
  if (channel === "beta") return Boolean(state.status?.account?.beta);
  if (channel === "local") return Boolean(state.status?.localAvailable);
  return true;
}

function renderFolder() {
  view.choose.disabled = state.busy || state.running;
  // Without a status, the last known folder is still the best guess.
  if (!state.status) return;
  const { wow } = state.status;
  view.wowPath.textContent = wow?.root ?? "Choose WoW Forever folder";
  view.choose.dataset.valid = String(Boolean(wow));
  view.choose.title = wow?.root ?? "Select World of Warcraft or _forever_";
  view.choose.setAttribute(
    "aria-label",
    wow
      ? "Verified WoW Forever folder. Choose another folder"
      : "No valid WoW Forever folder. Choose a folder",
  );
}

/**
 * @param {PrimaryAction} action
 * @param {boolean} playing
 * @returns {Feedback}
 */
function idleFeedback(action, playing) {
  const { status, checked } = state;
  if (playing) return { status: "WoW Forever is running" };
  if (status && isSignedOut(status)) return { status: "Sign in with Discord" };
  if (status && !status.wow) return { status: "Select World of Warcraft or _forever_" };
  if (checked && action.run === sync) return { detail: describeDownload(checked.plan) };
  return {};
}

/** @param {Checked["plan"]} plan */
function describeDownload({ downloadFiles, downloadBytes }) {
  if (downloadFiles === 0) return "Local changes only";
  return `${downloadFiles} ${downloadFiles === 1 ? "file" : "files"} · ${size(downloadBytes)}`;
}

/** @param {Feedback} feedback */
function showFeedback({ status = "", detail = "" }) {
  view.status.textContent = status;
  view.detail.textContent = detail;
}

/** @param {PrimaryAction} action */
function sceneFor({ label, run }) {
  if (run === sync && label === "Update") return "night";
  return run === play ? "sunset" : "dawn";
}

function renderAccount() {
  const user = state.status?.account?.user;
  view.signIn.disabled = state.busy;
  view.signOut.disabled = state.busy;
  view.signIn.hidden = Boolean(user);
  view.accountCard.hidden = !user;
  if (!user) return;
  view.accountName.textContent = user.name;
  view.accountName.title = user.name;
  view.avatar.src = user.image || EMBLEM;
}

function replaceBrokenAvatar() {
  if (!view.avatar.src.endsWith(`/${EMBLEM}`)) view.avatar.src = EMBLEM;
}

/** @param {unknown} error */
function showError(error) {
  view.error.textContent = String(error);
  view.error.hidden = false;
}

function clearError() {
  view.error.hidden = true;
  view.error.textContent = "";
}

// ---------- Update tab ----------

/** Draws what depends on the two checks: the tab, the popup's version lines and the drawer. */
function renderUpdates() {
  renderDesktopInfo();
  renderTab();
  drawer.update(state.checked, state.installing === "content", emptyGroupText());
}

function renderDesktopInfo() {
  const text = desktopStatusText();
  view.desktopVersion.dataset.state = state.desktop.state;
  view.desktopVersion.setAttribute("aria-label", `${view.desktopVersion.textContent} · ${text}`);
  element("desktop-status").textContent = text;
  view.channel.title = "Release channel for Waypost, add-on and guides";
}

function desktopStatusText() {
  const { desktop, status, checking } = state;
  if (checking || desktop.state === "checking") return "Checking…";
  if (status?.channel === "local") return "Updates paused";
  if (desktop.state === "available") return `v${desktop.version} available`;
  if (desktop.state === "failed") return "Check failed";
  if (desktop.state === "disabled") return "Manual updates only";
  return "Up to date";
}

function renderTab() {
  const { label, tone, action } = updatePrompt(state);
  const installs = action !== "check";
  const tooltip = tabTooltip(action);
  view.updateLabel.textContent = label;
  view.tab.dataset.tone = tone;
  view.tab.classList.toggle("installing", state.installing !== null);
  view.check.disabled = isOccupied();
  view.updateAction.disabled = isOccupied() || (installs && state.running);
  view.updateAction.title = tooltip;
  view.updateAction.setAttribute("aria-label", installs ? tooltip : `${label} · Check for updates`);
}

/** @param {import("./updates.js").Prompt["action"]} action */
function tabTooltip(action) {
  const { desktop, running } = state;
  if (desktop.state === "available") {
    if (running) return "Close WoW to update Waypost";
    return `Install Waypost v${desktop.version} and restart`;
  }
  if (action === "content") return running ? "Close WoW to update" : "Install content updates";
  return desktopError || "Check for updates";
}

/** Why a group of the drawer has nothing to list. */
function emptyGroupText() {
  const { status, checking } = state;
  if (status?.channel === "local") return "Local";
  if (checking) return "Checking…";
  if (!status || status.accountError) return "Check failed";
  if (!status.account) return "Sign in";
  if (!status.wow) return "Locate WoW";
  if (!status.canInstall) return "Unavailable";
  return "Check failed";
}

function pressTab() {
  sound("select");
  const { action } = updatePrompt(state);
  if (action === "check") {
    checkUpdates();
  } else if (!state.running && !isOccupied()) {
    inBackground(action === "content" ? sync() : installDesktopUpdate());
  }
}

/** @param {SyncProgress} progress */
function showSyncProgress({ bytesDone, bytesTotal, filesDone, filesTotal }) {
  if (state.installing !== "content") return;
  showTransfer(bytesDone, bytesTotal, filesTotal ? filesDone / filesTotal : null);
}

/** @param {DesktopProgress} progress */
function showDesktopProgress([done, total]) {
  if (state.installing === "desktop") showTransfer(done, total);
}

/**
 * Moves the meter: by bytes where the total is known, else by files. With neither, it sweeps.
 * @param {number} done
 * @param {number | null} total
 * @param {number | null} fileProgress The share of the files that is done, from 0 to 1.
 */
function showTransfer(done, total, fileProgress = null) {
  const fraction = total ? done / total : fileProgress;
  if (fraction === null) {
    view.progress.removeAttribute("value");
    view.percent.textContent = "";
  } else {
    view.progress.value = 100 * fraction;
    view.percent.textContent = `${Math.floor(view.progress.value)}%`;
  }
  if (total) view.transfer.textContent = `${size(done)} / ${size(total)}`;
  else view.transfer.textContent = done ? size(done) : "";
}

// ---------- Channel popup ----------

function wireChannelPicker() {
  view.channel.addEventListener("click", toggleChannels);
  view.picker.addEventListener("keydown", steerChannels);
  element("channels").addEventListener("click", chooseChannel);
  document.addEventListener("pointerdown", ({ target }) => closeChannelsIfOutside(target));
  // Focus that leaves for another window has no target, and the popup waits for its return.
  view.picker.addEventListener("focusout", (event) => closeChannelsIfOutside(event.relatedTarget));
}

function toggleChannels() {
  if (!view.options.hidden) return closeChannels();
  drawer.close(false);
  sound("open");
  view.options.hidden = false;
  view.channel.setAttribute("aria-expanded", "true");
}

function closeChannels() {
  view.options.hidden = true;
  view.channel.setAttribute("aria-expanded", "false");
}

/** @param {EventTarget | null} target */
function closeChannelsIfOutside(target) {
  if (target instanceof Node && !view.picker.contains(target)) closeChannels();
}

/** @param {KeyboardEvent} event */
function steerChannels(event) {
  if (event.key === "Escape") {
    closeChannels();
    view.channel.focus();
  } else if (event.key === "ArrowDown" || event.key === "ArrowUp") {
    event.preventDefault();
    if (view.options.hidden) view.channel.click();
    const choices = channelChoices();
    if (event.key === "ArrowUp") choices.reverse();
    const focused = choices.findIndex((choice) => choice === document.activeElement);
    choices[(focused + 1) % choices.length]?.focus();
  }
}

function channelChoices() {
  return view.channels.filter((option) => !option.hidden && !option.disabled);
}

/** @param {MouseEvent} event */
function chooseChannel({ target }) {
  const option = channelChoices().find((choice) => choice === target);
  if (!option) return;
  closeChannels();
  view.channel.focus();
  if (option.value === currentChannel() || state.running) return;
  sound("select");
  inBackground(switchChannel(/** @type {Channel} */ (option.value)));
}

// ---------- Loading overlay ----------

/** Covers the panel until its type and its first picture are ready, but never for long. */
async function showLoadingOverlay() {
  const overlay = element("loading");
  const panel = /** @type {HTMLElement} */ (document.querySelector(".window"));
  panel.inert = true;
  afterFirstFrame(() => overlay.toggleAttribute("data-drawn", true));
  const ready = Promise.all([
    document.fonts.ready,
    elementOfKind("dawn", HTMLImageElement).decode().catch(reportBackgroundFailure),
    delay(OVERLAY_SHORTEST_MS),
  ]);
  await Promise.race([ready, delay(OVERLAY_LONGEST_MS)]);
  overlay.classList.add("done");
  panel.inert = false;
  await delay(OVERLAY_FADE_MS);
  overlay.hidden = true;
}

// ---------- Helpers ----------

/** Whether an action or a refresh is under way. */
function isOccupied() {
  return state.busy || state.checking;
}

/**
 * An account that could not be read is not known to be signed out.
 * @param {Status} status
 */
function isSignedOut(status) {
  return !status.account && !status.accountError;
}

function currentChannel() {
  return state.status?.channel ?? "stable";
}

/**
 * A byte count for display. Only nothing at all reads "0 KB".
 * @param {number} bytes
 */
function size(bytes) {
  if (bytes === 0) return "0 KB";
  const kilobytes = bytes / 1024;
  if (kilobytes < 1024) return `${Math.max(1, Math.round(kilobytes))} KB`;
  return `${(kilobytes / 1024).toFixed(1)} MB`;
}

/** @param {number} milliseconds */
function delay(milliseconds) {
  return new Promise((resolve) => setTimeout(resolve, milliseconds));
}

/** @param {() => void} action */
function afterFirstFrame(action) {
  window.addEventListener("load", () => requestAnimationFrame(() => requestAnimationFrame(action)));
}

/** @param {Promise<unknown>} task */
function inBackground(task) {
  task.catch(reportBackgroundFailure);
}

/** @param {unknown} error */
function reportBackgroundFailure(error) {
  console.error(error);
}

function requireShell() {
  const injected = window.__shell__;
  if (!injected?.commands || !injected.events || !injected.window) {
    throw new Error(
      "The global script object is missing. The launcher needs the setting that injects it.",
    );
  }
  return injected;
}

/** @param {string} id */
function element(id) {
  return elementOfKind(id, HTMLElement);
}

/**
 * @template {HTMLElement} Kind
 * @param {string} id
 * @param {new () => Kind} kind
 */
function elementOfKind(id, kind) {
  const found = document.getElementById(id);
  if (!found) throw new Error(`missing #${id}`);
  if (!(found instanceof kind)) throw new Error(`#${id} is not a ${kind.name}`);
  return found;
}

/**
 * @template {keyof NativeEvents} Name
 * @param {Name} name
 * @param {(payload: NativeEvents[Name]) => void} handler
 */
function subscribe(name, handler) {
  return shell.events.listen(name, ({ payload }) => handler(payload));
}

// ---------- Wiring ----------

function wireGameState() {
  // Read only once the subscription stands, so that no change falls between the two.
  inBackground(subscribe("game-running", showGame).then(readGame));
  window.addEventListener("focus", () => inBackground(readGame()));
}

function wireControls() {
  view.primary.addEventListener("click", pressPrimary);
  view.choose.addEventListener("click", () => {
    sound("select");
    inBackground(chooseWow());
  });
  view.signIn.addEventListener("click", () => {
    sound("select");
    inBackground(signIn());
  });
  view.signOut.addEventListener("click", () => inBackground(signOut()));
  view.avatar.addEventListener("error", replaceBrokenAvatar);
  wireChannelPicker();
  view.check.addEventListener("click", () => {
    sound("select");
    checkUpdates();
  });
  view.updateAction.addEventListener("click", pressTab);
}

function wireWindowButtons() {
  element("minimize").addEventListener("click", () => inBackground(shell.window.minimize()));
  element("close").addEventListener("click", () => inBackground(shell.window.close()));
}

function wireSessionCheck() {
  const check = () => inBackground(checkSession());
  setInterval(check, SESSION_CHECK_INTERVAL_MS);
  window.addEventListener("focus", check);
}

wireGameState();
wireControls();
inBackground(subscribe("desktop-progress", showDesktopProgress));
inBackground(subscribe("updates-due", checkUpdates));
wireWindowButtons();
inBackground(subscribe("sync-progress", showSyncProgress));
inBackground(showLoadingOverlay());
wireSessionCheck();
startBusy(refresh);
