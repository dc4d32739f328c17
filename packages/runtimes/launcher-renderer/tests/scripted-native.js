// A native side that answers from a script, and the records to write scripts with.

/** @implements {import("./harness.js").NativeSide} */
export class ScriptedNative {
  #listeners = [];
  #calls = [];

  /**
   * @param {object} [answers] By command: its result, or a function of its arguments that gives it.
   *   Left alone, they describe a signed-in player with nothing to install.
   */
  constructor(answers) {
    this.script(answers);
  }

  /** Replaces the script. Commands that it leaves out go back to their usual answers. */
  script(answers) {
    this.answers = {
      status: status(),
      check: checked([upToDate("Marrowbys"), upToDate("Marrowbys_Guides_Zones")]),
      update_launcher: { state: "current" },
      game_running: false,
      ...answers,
    };
  }

  async call(name, args) {
    this.#calls.push(args ? `${name} ${JSON.stringify(args)}` : name);
    const answer = this.answers[name] ?? null;
    return typeof answer === "function" ? answer(args) : answer;
  }

  onEvent(listener) {
    this.#listeners.push(listener);
  }

  emit(name, payload = null) {
    for (const listener of this.#listeners) listener(name, payload);
  }

  /** Keeps the next call of a command waiting until the test resolves or rejects it. */
  hold(name) {
    const usual = this.answers[name];
    const held = {};
    const answer = new Promise((resolve, reject) => Object.assign(held, { resolve, reject }));
    this.answers[name] = () => {
      this.answers[name] = usual;
      return answer;
    };
    return held;
  }

  /** The calls since the last time this was asked, each as its name and its arguments' JSON. */
  takeCalls() {
    return this.#calls.splice(0);
  }
}

/** An answer that rejects the call. */
export const refuse = (sentence) => () => Promise.reject(sentence);

export const GAME_FOLDER = String.raw`C:\Program Files (x86)\World of Warcraft\_forever_`;

export const wow = (root = GAME_FOLDER) => ({
  branch: "_forever_",
  root,
  addonsDir: String.raw`${root}\Interface\AddOns`,
  executable: String.raw`${root}\Wow.exe`,
});

export const account = ({ beta = false, ...user } = {}) => ({
  user: { id: "1", name: "Tamsin Reed", image: null, ...user },
  tier: "free",
  beta,
});

export const status = (fields) => ({
  version: "0.2.13",
  account: account(),
  accountError: null,
  wow: wow(),
  channel: "stable",
  localAvailable: false,
  canInstall: true,
  ...fields,
});

export const checked = (addons, { downloadFiles = 0, downloadBytes = 0, ...fields } = {}) => ({
  release: "1.4.0+2.1.0",
  channel: "stable",
  tier: "free",
  revisions: [null, null],
  plan: { addons, downloadFiles, downloadBytes },
  ...fields,
});

export const available = (version = "0.3.0") => ({ state: "available", version });

export const upToDate = (name) => ({ name, state: "upToDate" });
export const missing = (name) => ({ name, state: "change", fresh: true });
export const outdated = (name) => ({ name, state: "change", fresh: false });
export const locked = (name) => ({ name, state: "locked", installed: false });
export const lockedOnDisk = (name) => ({ name, state: "locked", installed: true });
