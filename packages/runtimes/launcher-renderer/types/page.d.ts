// The types that the page's own modules share.

type Cue = "open" | "close" | "select" | "press" | "ready";

/** An update of the launcher itself, or a sync or channel switch of the add-ons. */
type InstallKind = "desktop" | "content";

interface PageState {
  /** Null before the first answer and after a failed one. */
  status: Status | null;
  /** The last plan. Null when no check was made, or it failed. */
  checked: Checked | null;
  desktop: DesktopUpdate | { state: "checking" | "failed" };
  /** What the running action installs. It decides which progress events move the meter. */
  installing: InstallKind | null;
  /** A refresh is under way. */
  checking: boolean;
  /** An action of the player's is running. */
  busy: boolean;
  /** That action is Play. */
  starting: boolean;
  /** The game runs. */
  running: boolean;
}

/** What the big button says, and what a press on it runs. */
interface PrimaryAction {
  label: string;
  run: () => Promise<void>;
}

/** The two lines under the update tab. One that is left out is emptied. */
interface Feedback {
  status?: string;
  detail?: string;
}
