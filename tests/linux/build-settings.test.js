// What a build for publishing lets through. CMake runs the settings file alone, as a script.

import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

const repository = fileURLToPath(new URL("../..", import.meta.url));
const development = (name) => readFileSync(`${repository}build/keys/${name}`, "utf8");
const base64 = (text) => Buffer.from(text).toString("base64");

const KEY_FILE = `untrusted comment: the maker's\nRWQ${"A".repeat(53)}\n`;
const MAKERS = {
  SERVICE_ORIGIN: "https://launcher.example.org",
  RELEASE_KEY: "ab".repeat(32),
  UPDATE_KEY: base64(KEY_FILE),
};

function configure(settings) {
  const values = Object.entries({ PUBLISH: "ON", ...MAKERS, ...settings });
  const options = values.map(([name, value]) => `-DWAYPOST_${name}=${value}`);
  const script = `${repository}cmake/BuildSettings.cmake`;
  return spawnSync("cmake", [`-DPROJECT_SOURCE_DIR=${repository}`, ...options, "-P", script], {
    encoding: "utf8",
  });
}

test("a build for publishing takes the maker's own origin and keys", () => {
  const { status, stderr } = configure({});
  assert.equal(status, 0, stderr);
});

test("a build for publishing refuses each missing, mangled or development value", () => {
  for (const [name, value] of [
    ["SERVICE_ORIGIN", ""],
    ["SERVICE_ORIGIN", "http://launcher.example.org"],
    ["SERVICE_ORIGIN", "https://Launcher.Waypost.EXAMPLE/"],
    ["SERVICE_ORIGIN", "https://localhost:8443"],
    ["SERVICE_ORIGIN", "https://127.0.0.1"],
    ["RELEASE_KEY", ""],
    ["RELEASE_KEY", development("release.hex")],
    ["UPDATE_KEY", ""],
    ["UPDATE_KEY", KEY_FILE.split("\n")[1]],
    ["UPDATE_KEY", MAKERS.UPDATE_KEY.slice(0, -8)],
    ["UPDATE_KEY", base64(development("update.pub").replace("minisign", "renamed"))],
    ["EXTRA_ROOT", `${repository}build/keys/ca.pem`],
  ]) {
    const { status, stderr } = configure({ [name]: value });
    assert.notEqual(status, 0, `${name}=${value}`);
    assert.match(stderr, new RegExp(`WAYPOST_${name}`));
  }
});
