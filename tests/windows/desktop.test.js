// The real waypost.exe as the user meets it: the window, the tray, dialogs and a second start.

import assert from "node:assert/strict";
import { readFile, rm } from "node:fs/promises";
import path from "node:path";
import { describe, test } from "node:test";
import { gameFolder } from "../support/fixtures.js";
import { toTargetPath } from "../support/target.js";
import { setRegistryText, signInWindowsUser, startWaypost } from "../support/webview.js";

const WM_COMMAND = 0x111;
const BUTTON = { ok: 1, cancel: 2 };
const WM_SYSCOMMAND = 0x112;
const SC = { minimize: 0xf020, close: 0xf060, restore: 0xf120 };

/** Waits until the window is so, and checks that the view knows whether to draw. */
async function becomes(view, state) {
  await view.until(async () => {
    const { visible, minimized } = await view.mainWindow();
    return state === (!visible ? "hidden" : minimized ? "minimized" : "shown");
  });
  assert.deepEqual(view.argumentsOf("put_IsVisible").at(-1), [state === "shown"]);
}

describe("the window", { concurrency: 3 }, () => {
  test("is centred, has no frame, and keeps its size in the page's pixels", async (t) => {
    const { view } = await startWaypost(t);
    await view.loadPage();
    const window = await view.mainWindow();
    const { width, height } = window.workArea;
    const centred = { x: (width - 1000) / 2, y: (height - 640) / 2, width: 1000, height: 640 };
    assert.deepEqual([window.frame, window.client], [centred, centred]);
    assert.equal(window.title, "Marrowby’s Waypost");
    assert.deepEqual([window.visible, window.hasIcon, window.resizable], [true, true, false]);

    const moves = view.argumentsOf("NotifyParentWindowPositionChanged").length;
    await view.order("change_dpi", { window: window.handle, dpi: 120 });
    assert.deepEqual((await view.mainWindow()).client, { x: 20, y: 30, width: 1250, height: 800 });
    assert.deepEqual(view.argumentsOf("put_Bounds").at(-1), [0, 0, 1250, 800]);
    assert.ok(view.argumentsOf("NotifyParentWindowPositionChanged").length > moves);
  });

  test("minimises and comes back, and the page keeps its layout", async (t) => {
    const { view } = await startWaypost(t);
    const shell = await view.loadPage();
    const window = await view.mainWindow();

    await shell.window.minimize();
    await becomes(view, "minimized");
    await view.post(window, WM_SYSCOMMAND, SC.restore);
    await becomes(view, "shown");
    await view.post(window, WM_SYSCOMMAND, SC.minimize);
    await becomes(view, "minimized");
    await view.clickTray("left");
    await becomes(view, "shown");
    assert.deepEqual(
      new Set(view.argumentsOf("put_Bounds").map(String)),
      new Set(["0,0,1000,640"]),
    );
  });

  test("hides when closed, and the tray brings it back or quits", async (t) => {
    const { program, view } = await startWaypost(t);
    const shell = await view.loadPage();
    assert.deepEqual(await view.called("AddTrayIcon"), ["Marrowby’s Waypost"]);

    await shell.window.close();
    await becomes(view, "hidden");
    const menu = await view.chooseFromTray("Open Waypost");
    assert.deepEqual(menu, ["Open Waypost", "Windows startup settings…", "Quit Waypost"]);
    await becomes(view, "shown");

    await view.post(await view.mainWindow(), WM_SYSCOMMAND, SC.close);
    await becomes(view, "hidden");
    await view.order("restart_explorer");
    await view.called("AddTrayIcon", 2);

    await view.chooseFromTray("Quit Waypost");
    assert.equal(await program.exited, 0);
    await view.called("DeleteTrayIcon");
    await view.called("Close");
    assert.equal(await program.errors, "");
  });

  test("without a tray is shown at log-on, and closing it ends the program", async (t) => {
    const { program, view } = await startWaypost(t, {
      args: ["--startup"],
      environment: { STAND_IN_WEBVIEW_NO_TRAY: "1" },
    });
    const shell = await view.loadPage();
    await becomes(view, "shown");
    shell.window.close();
    assert.equal(await program.exited, 0);
    assert.match(await program.errors, /^Waypost tray unavailable, Close will exit: \w/);
  });

  test("stays hidden at log-on until a second start asks for it", async (t) => {
    const { user, view } = await startWaypost(t, { args: ["--startup"] });
    const shell = await view.loadPage();
    assert.ok(view.argumentsOf("put_IsVisible").every(([visible]) => !visible));

    for (const [args, state] of [
      [["", "--startup"], "hidden"],
      [[], "shown"],
      [["--startup", "--after-update"], "shown"],
      [["two words --startup"], "shown"],
    ]) {
      await shell.window.close();
      assert.equal(await user.start(args).exited, 0);
      await shell.commands.call("game_running"); // Queued behind the second start.
      await becomes(view, state);
    }
  });

  test("belongs to one of several starts at once, and to the next after a crash", async (t) => {
    const user = await signInWindowsUser(t);
    const running = new Set([user.start(), user.start(), user.start()]);
    const view = await user.nextView();
    for (const program of running)
      program.exited.then((code) => code === 0 && running.delete(program));
    await view.until(() => running.size === 1);
    await view.loadPage();

    for (const program of running) program.kill();
    await view.ended;
    user.start();
    await (await user.nextView()).loadPage();
  });
});

test("the folder dialog holds up nothing, not even quitting", async (t) => {
  const game = gameFolder(t);
  const { user, program, view } = await startWaypost(t);
  const { commands } = await view.loadPage();

  const cancelled = commands.call("choose_wow");
  const dialog = await view.dialog();
  assert.equal(dialog.title, "Choose World of Warcraft or its _forever_ folder");
  assert.equal(dialog.owner, (await view.mainWindow()).handle);
  assert.equal(await commands.call("game_running"), false);
  await view.post(dialog, WM_COMMAND, BUTTON.cancel);
  assert.equal(await cancelled, null);

  const choose = async (text) => {
    const chosen = commands.call("choose_wow");
    const dialog = await view.dialog();
    const field = dialog.controls.find(({ kind }) => kind === "Edit");
    await view.order("type_into", { window: field.handle, text });
    await view.post(dialog, WM_COMMAND, BUTTON.ok);
    return (await chosen).root;
  };
  assert.equal(await choose(toTargetPath(game.root)), toTargetPath(game.root));
  const settings = path.join(
    user.profile,
    "AppData/Roaming/example.quillmere.waypost/settings.json",
  );
  assert.equal(JSON.parse(await readFile(settings, "utf8")).wowRoot, toTargetPath(game.root));

  // The next dialog begins in that folder.
  assert.equal(await choose(String.raw`..\_forever_`), toTargetPath(game.root));

  commands.call("choose_wow");
  await view.dialog();
  await view.chooseFromTray("Quit Waypost");
  assert.equal(await program.exited, 0);
});

test("the tray opens the start-up settings with the system's handler", async (t) => {
  await setRegistryText(
    String.raw`HKCR\ms-settings\shell\open\command`,
    "",
    String.raw`cmd /c echo %1 > C:\opened-settings.txt`,
  );
  const opened = path.join(process.env.WINEPREFIX, "drive_c/opened-settings.txt");
  await rm(opened, { force: true });

  const { view } = await startWaypost(t, { args: ["--startup"] });
  await view.chooseFromTray("Windows startup settings…");
  const address = await view.until(() => readFile(opened, "utf8").catch(() => ""));
  assert.equal(address.trim(), "ms-settings:startupapps");
});
