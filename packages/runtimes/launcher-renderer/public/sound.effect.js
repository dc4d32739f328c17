// Short sound cues for the player's own actions, and the button that mutes them. At most one cue
// sounds at a time, the newest request wins, and a cue that cannot sound is silently left out.

const MUTED_KEY = "waypost.soundMuted";
const VOLUME = 0.68;
/** A cue any later than this would no longer seem to belong to its action. */
const LATEST_START_MS = 200;
/** A cue is faded rather than cut, which would click. */
const FADE_TIME_CONSTANT_SECONDS = 0.004;
const FADE_SECONDS = 0.024;

/**
 * Wires the mute button and returns the function that plays a cue, which never waits or fails.
 * @param {HTMLButtonElement} button
 * @returns {(cue: Cue) => void}
 */
export function createSound(button) {
  let muted = loadMuted();
  const reduced = matchMedia("(prefers-reduced-motion: reduce)");
  /** @type {AudioContext | undefined} */
  let context;
  /** @type {Map<Cue, Promise<AudioBuffer>>} */
  const buffers = new Map();
  /** @type {{ source: AudioBufferSourceNode, gain: GainNode } | undefined} */
  let playing;
  /** Raised by every start and stop. A request sounds only if its number is still the latest. */
  let sequence = 0;

  /** @param {Cue} requested */
  function play(requested) {
    // "open" and "close" are the sound of a panel sliding, and with reduced motion none slides.
    const slides = requested === "open" || requested === "close";
    const cue = slides && reduced.matches ? "select" : requested;
    start(cue).catch(() => buffers.delete(cue));
  }

  /** @param {Cue} cue */
  async function start(cue) {
    if (muted || document.hidden || !window.AudioContext) return;
    stop();
    const request = sequence;
    const requestedAt = performance.now();

    context ??= new AudioContext({ latencyHint: "interactive" });
    const resumed = context.resume();
    const loading = buffers.get(cue) ?? loadClip(context, cue);
    buffers.set(cue, loading);
    const [clip] = await Promise.all([loading, resumed]);

    const late = performance.now() - requestedAt > LATEST_START_MS;
    if (request === sequence && !document.hidden && !late) sound(context, clip);
  }

  /**
   * @param {AudioContext} audio
   * @param {AudioBuffer} clip
   */
  function sound(audio, clip) {
    const gain = audio.createGain();
    gain.gain.value = VOLUME;
    gain.connect(audio.destination);
    const source = audio.createBufferSource();
    source.buffer = clip;
    source.connect(gain);

    const release = () => {
      if (playing?.source === source) playing = undefined;
      source.disconnect();
      gain.disconnect();
    };
    source.addEventListener("ended", release, { once: true });
    playing = { source, gain };
    source.start();
  }

  function stop() {
    sequence += 1;
    if (!playing || !context) return;
    playing.gain.gain.setTargetAtTime(0, context.currentTime, FADE_TIME_CONSTANT_SECONDS);
    playing.source.stop(context.currentTime + FADE_SECONDS);
    playing = undefined;
  }

  /** A running context goes on computing silence, for all the hours spent in the tray. */
  function rest() {
    if (document.hidden) context?.suspend().catch(() => {});
  }

  function renderButton() {
    button.setAttribute("aria-pressed", String(!muted));
    button.title = muted ? "Enable sound effects" : "Mute sound effects";
  }

  button.addEventListener("click", () => {
    muted = !muted;
    renderButton();
    if (muted) stop();
    else play("select");
    storeMuted(muted);
  });
  document.addEventListener("visibilitychange", () => {
    if (!document.hidden) return;
    stop();
    setTimeout(rest, 1000 * FADE_SECONDS);
  });
  renderButton();
  return play;
}

/**
 * @param {AudioContext} context
 * @param {Cue} cue
 */
async function loadClip(context, cue) {
  const response = await fetch(`./sounds/${cue}.wav`);
  if (!response.ok) throw new Error("Audio unavailable");
  return context.decodeAudioData(await response.arrayBuffer());
}

function loadMuted() {
  try {
    return localStorage.getItem(MUTED_KEY) === "true";
  } catch {
    return false;
  }
}

/** @param {boolean} muted */
function storeMuted(muted) {
  try {
    localStorage.setItem(MUTED_KEY, String(muted));
  } catch {
    // The choice still holds until the launcher ends.
  }
}
