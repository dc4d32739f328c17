// What waypost.exe is as a file: its size, what it needs, and its resources.

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync, statSync } from "node:fs";
import { test } from "node:test";
import { WAYPOST_EXE } from "../support/webview.js";

/** Every Windows 10 has these. */
const SYSTEM_LIBRARIES = `advapi32 bcrypt crypt32 dwmapi gdi32 kernel32 msvcrt ole32 shell32 shlwapi
  user32 ws2_32`.split(/\s+/);

const binutils = (tool, ...args) =>
  execFileSync(`x86_64-w64-mingw32-${tool}`, [...args, WAYPOST_EXE], {
    encoding: "utf8",
    maxBuffer: Infinity,
  });

test("it is one windowed file under 16 MB that needs only Windows", () => {
  const headers = binutils("objdump", "--private-headers");
  assert.ok(statSync(WAYPOST_EXE).size < 16_000_000);
  assert.match(headers, /^Subsystem\s.*Windows GUI/m);
  for (const protection of ["HIGH_ENTROPY_VA", "DYNAMIC_BASE", "NX_COMPAT"]) {
    assert.ok(headers.includes(protection), protection);
  }

  const imported = [...headers.matchAll(/DLL Name: (.+)\.dll/gi)].map(([, name]) =>
    name.toLowerCase(),
  );
  assert.ok(imported.includes("kernel32"));
  assert.deepEqual(
    imported.filter((name) => !SYSTEM_LIBRARIES.includes(name)),
    [],
  );
});

test("it carries its icons, its version and one manifest", () => {
  const resources = binutils("windres", "--input-format=coff", "--output-format=rc");
  const [, version] = readFileSync(new URL("../../CMakeLists.txt", import.meta.url), "utf8").match(
    /project\(Waypost VERSION (\S+)/,
  );

  const group = resources.slice(resources.search(/^32512 /m));
  // Each image is listed as its width and height in octal, where 0 stands for 256, then its depth.
  const images = group.matchAll(/"\\(\d+)\\\1\\000\\000", 1, 32,/g);
  const sizes = [...images].map(([, size]) => parseInt(size, 8) || 256);
  assert.deepEqual(sizes, [16, 24, 32, 48, 64, 256]);

  const values = [...resources.matchAll(/VALUE "(\w+)", L?"(.*)"/g)].map((match) => match.slice(1));
  assert.deepEqual(Object.fromEntries(values), {
    CompanyName: "quillmere",
    FileDescription: String.raw`Marrowby\x2019s Waypost`,
    FileVersion: version,
    ProductName: String.raw`Marrowby\x2019s Waypost`,
    ProductVersion: version,
  });
  assert.ok(resources.includes(`FILEVERSION ${version.replaceAll(".", ", ")}, 0`));

  const bytes = readFileSync(WAYPOST_EXE, "latin1");
  const manifests = bytes.match(/<assembly .*?<\/assembly>/gs);
  assert.equal(manifests.length, 1);
  assert.match(manifests[0], /Common-Controls" version="6\.0\.0\.0".*asInvoker.*PerMonitorV2/s);
});
