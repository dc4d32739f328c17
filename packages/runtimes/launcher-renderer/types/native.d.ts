// The native side as the page sees it: the records it sends, its commands and its events.

type Channel = "stable" | "beta" | "local";
type Tier = "free" | "pro";

interface User {
  id: string;
  name: string;
  image: string | null;
}

interface Account {
  user: User;
  tier: Tier;
  /** Whether the account may use the Canary channel. */
  beta: boolean;
}

interface WowInstall {
  branch: string;
  root: string;
  addonsDir: string;
  executable: string;
}

interface Status {
  version: string;
  /** Null when signed out, and when the account could not be read. */
  account: Account | null;
  accountError: string | null;
  wow: WowInstall | null;
  channel: Channel;
  localAvailable: boolean;
  canInstall: boolean;
}

/** One add-on of a plan, as far as the page reads it. */
interface Component {
  name: string;
  state: "upToDate" | "change" | "locked";
  /** For a change: the add-on is not on disk yet. */
  fresh?: boolean;
  /** For an add-on above the account's tier: it is still on disk. */
  installed?: boolean;
}

interface AddonPlan extends Component {
  tier: Tier;
}

interface Checked {
  release: string;
  channel: string;
  tier: Tier;
  /** The builds of the add-on and of the guides. */
  revisions?: (string | null)[];
  plan: { addons: AddonPlan[]; downloadBytes: number; downloadFiles: number };
}

type DesktopUpdate = { state: "current" | "disabled" } | { state: "available"; version: string };

interface SyncProgress {
  addon: string;
  filesDone: number;
  filesTotal: number;
  bytesDone: number;
  bytesTotal: number;
}

type DesktopProgress = [downloaded: number, total: number | null];

interface NativeCommands {
  status(): Status;
  check(): Checked;
  sync(): Checked;
  set_channel(args: { channel: Channel }): null;
  choose_wow(): WowInstall | null;
  play(): null;
  game_running(): boolean;
  sign_in(): Account | null;
  sign_out(): null;
  update_launcher(args: { channel: Channel; install?: string }): DesktopUpdate;
}

interface NativeEvents {
  "game-running": boolean;
  "updates-due": null;
  "sync-progress": SyncProgress;
  "desktop-progress": DesktopProgress;
}

interface Shell {
  commands: {
    /** Rejects with one sentence for the player. */
    call<Name extends keyof NativeCommands>(
      name: Name,
      ...args: Parameters<NativeCommands[Name]>
    ): Promise<ReturnType<NativeCommands[Name]>>;
  };
  events: {
    /** Resolves once the subscription stands. */
    listen<Name extends keyof NativeEvents>(
      name: Name,
      handler: (event: { event: Name; payload: NativeEvents[Name] }) => void,
    ): Promise<unknown>;
  };
  window: {
    minimize(): Promise<unknown>;
    close(): Promise<unknown>;
  };
}

interface Window {
  /** Injected by the shell before the page's first script runs. */
  __shell__?: Shell;
}
