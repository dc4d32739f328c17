// The real waypost.exe against the stand-in WebView2 runtime, which also checks every call for
// wrong slots, leaked references, other threads and message loops inside handlers.

import assert from "node:assert/strict";
import { copyFile, readFile } from "node:fs/promises";
import path from "node:path";
import { describe, test } from "node:test";
import { RUNTIME_DLL, WAYPOST_EXE, signInWindowsUser, startWaypost } from "../support/webview.js";

const ORIGIN = "http://app.localhost";
const PAGE = new URL("../../packages/runtimes/launcher-renderer/public/", import.meta.url);

const E_FAIL = 0x80004005;
const NO_RUNTIME = 0x80070002;
const DATA_FOLDER_IN_USE = 0x8007139f;
const WM_CLOSE = 0x10;

describe("the web view", { concurrency: 3 }, () => {
  test("is locked down and coloured before it navigates", async (t) => {
    const { user, view } = await startWaypost(t);
    assert.deepEqual(await view.called("Navigate"), [`${ORIGIN}/index.html`]);

    const [route, dataFolder] = await view.called("CreateEnvironment");
    assert.equal(route, "direct");
    assert.equal(dataFolder, `C:\\users\\${user.name}\\AppData\\Local\\example.quillmere.waypost`);

    const before = view.calls.slice(
      0,
      view.calls.findIndex(({ call }) => call === "Navigate"),
    );
    const settings = before.filter(({ call }) => call.startsWith("put_"));
    assert.deepEqual(Object.fromEntries(settings.map((set) => [set.call, set.with])), {
      put_DefaultBackgroundColor: [0x120b08ff],
      put_Bounds: [0, 0, 1000, 640],
      put_IsVisible: [true],
      put_AreDevToolsEnabled: [false],
      put_AreDefaultContextMenusEnabled: [false],
      put_IsStatusBarEnabled: [false],
      put_IsZoomControlEnabled: [false],
      put_AreBrowserAcceleratorKeysEnabled: [false],
    });
    assert.deepEqual(view.argumentsOf("AddFilter"), [[`${ORIGIN}/*`, 0]]);
  });

  test("is served the page's files, and the document its policy", async (t) => {
    const { view } = await startWaypost(t);
    await view.loadPage();
    for (const [file, type] of [
      ["index.html", "text/html"],
      ["launcher.effect.js", "text/javascript"],
      ["assets/valley.webp", "image/webp"],
    ]) {
      const { status, headers, body } = await view.request(`${ORIGIN}/${file}?x=’`);
      assert.deepEqual([status, headers["Content-Type"]], [200, type]);
      assert.ok(body.equals(await readFile(new URL(file, PAGE))), file);
      assert.equal("Content-Security-Policy" in headers, type === "text/html");
    }
    assert.equal(await view.request("https://cdn.discordapp.com/avatar.png"), null);
  });

  test("carries calls and answers, at once and whatever their text", async (t) => {
    const { view } = await startWaypost(t);
    const { commands } = await view.loadPage();
    await assert.rejects(commands.call("’🧭"), (error) => error === "Command ’🧭 not found");
    const answers = await Promise.all(
      Array.from({ length: 30 }, () => commands.call("game_running")),
    );
    assert.deepEqual(answers, Array(30).fill(false));
  });

  test("hears no other origin, and goes to none", async (t) => {
    const { view } = await startWaypost(t);
    const { commands } = await view.loadPage();
    const close = { id: 1, cmd: "plugin:window|close", args: {} };

    for (const uri of ["https://evil.example/", `${ORIGIN}.evil.example/`, "file:///C:/x.html"]) {
      await view.postMessage(uri, JSON.stringify(close));
      assert.equal(await view.order("navigate", { uri }), false, uri);
      assert.equal(await view.order("navigate_frame", { uri }), false, uri);
    }
    for (const junk of [close, null, "", "{", "\0"]) await view.postMessage(`${ORIGIN}/`, junk);
    assert.equal(await view.order("navigate", { uri: `${ORIGIN}/index.html` }), true);
    assert.equal(await view.order("open_window"), false);

    await commands.call("game_running");
    assert.equal((await view.mainWindow()).visible, true);
    assert.ok(
      view.argumentsOf("PostWebMessageAsJson").every(([json]) => JSON.parse(json).id !== 1),
    );
  });

  test("comes back after its renderer or its browser has died", async (t) => {
    const { view } = await startWaypost(t);
    const { commands } = await view.loadPage();
    for (const kind of [6, 2, 1]) await view.order("fail_process", { kind });
    await commands.call("game_running");
    assert.equal(view.argumentsOf("Reload").length, 1);
    assert.equal(view.argumentsOf("Close").length, 0);

    await view.order("fail_process", { kind: 0 });
    await view.called("Navigate", 2);
    assert.equal(view.argumentsOf("Close").length, 1);
    assert.equal(await commands.call("game_running"), false);
  });

  test("comes up on the oldest runtime, and at a second try", async (t) => {
    const { view } = await startWaypost(t, {
      environment: { STAND_IN_WEBVIEW_BUILD: "616" },
      failures: { CreateController: [E_FAIL] },
    });
    const { commands } = await view.loadPage();
    assert.equal(await commands.call("game_running"), false);
    assert.equal(view.argumentsOf("CreateEnvironment").length, 2);
    assert.deepEqual(view.argumentsOf("put_DefaultBackgroundColor"), []);
  });

  test("comes from a loader beside the program, where there is one", async (t) => {
    const user = await signInWindowsUser(t);
    const program = path.join(user.profile, "waypost.exe");
    await copyFile(WAYPOST_EXE, program);
    await copyFile(RUNTIME_DLL, path.join(user.profile, "WebView2Loader.dll"));
    user.start([], program);

    const view = await user.nextView();
    await view.loadPage();
    assert.equal((await view.called("CreateEnvironment"))[0], "loader");
  });

  for (const [cause, failures, reason, tries] of [
    ["is missing", { CreateEnvironment: [NO_RUNTIME] }, /Runtime is not installed/, 1],
    ["keeps failing", { AddScript: [E_FAIL, E_FAIL] }, /did not start: .*0x80004005/, 2],
    ["is in use", { CreateController: [DATA_FOLDER_IN_USE] }, /0x8007139F/, 1],
  ]) {
    test(`that ${cause} ends the program with a message`, async (t) => {
      const { program, view } = await startWaypost(t, { failures });
      const box = await view.dialog();
      const message = box.controls.map(({ text }) => text).join("\n");
      assert.equal(box.title, "Marrowby’s Waypost");
      assert.match(message, reason);
      assert.match(message, /Install the Evergreen WebView2 Runtime from https:/);
      const shown = (await view.windows()).filter(({ visible }) => visible);
      assert.deepEqual(
        shown.map(({ handle }) => handle),
        [box.handle],
      );
      assert.equal(view.argumentsOf("CreateEnvironment").length, tries);

      await view.post(box, WM_CLOSE);
      assert.equal(await program.exited, 101);
      assert.match(await program.errors, /^Failed to setup app: The Microsoft Edge WebView2/m);
    });
  }
});
