// The studio's page in a real browser: headless Chromium (the system's
// package) driven by Playwright, against `corvane studio` on a copy of the
// bundled sample. Exit 77 (skipped) with a message when the browser or
// Playwright is not installed; ./tools/bootstrap installs both.
import { spawn } from "node:child_process";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import readline from "node:readline";

const SKIP = 77;
const env = (name) => {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set (ctest sets it)`);
  return value;
};
const chromiumPath = process.env.CHROMIUM || "/usr/bin/chromium";
if (!fs.existsSync(chromiumPath)) {
  console.log(`skipped: no Chromium at ${chromiumPath}; ./tools/bootstrap installs Debian's chromium`);
  process.exit(SKIP);
}
let chromium;
try {
  ({ chromium } = await import("playwright-core"));
} catch (e) {
  console.log("skipped: playwright-core is not installed in tests/browser; ./tools/bootstrap installs it");
  process.exit(SKIP);
}

const artifacts = env("CORVANE_ARTIFACTS");
fs.mkdirSync(artifacts, { recursive: true });
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "corvane-browser-"));
const file = path.join(scratch, "shapes.svg");
fs.copyFileSync(path.join(env("CORVANE_SAMPLES"), "shapes.svg"), file);
const original = fs.readFileSync(file, "utf8");

// Starts the studio and waits for the address it prints.
function startStudio() {
  const child = spawn(env("CORVANE_BIN"),
                      ["--plugins", env("CORVANE_PLUGIN_DIR"), "studio", file, "--state", path.join(scratch, "state")],
                      { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    const lines = readline.createInterface({ input: child.stdout });
    lines.on("line", (line) => {
      const match = /Corvane Studio: (http:\/\/127\.0\.0\.1:(\d+)\/\?token=([0-9a-f]{32}))/.exec(line);
      if (match) resolve({ child, address: match[1], port: Number(match[2]), token: match[3] });
    });
    child.on("exit", (code) => reject(new Error(`the studio ended with ${code} before printing its address`)));
  });
}

const results = { passed: 0, failed: 0 };
async function step(name, body) {
  try {
    await body();
    results.passed++;
    console.log(`ok - ${name}`);
  } catch (e) {
    results.failed++;
    console.log(`not ok - ${name}\n${e.stack}`);
    throw e;
  }
}

const studio = await startStudio();
const browser = await chromium.launch({ executablePath: chromiumPath, headless: true,
                                        args: ["--no-sandbox", "--disable-gpu"] });
const context = await browser.newContext({ acceptDownloads: true, viewport: { width: 1400, height: 950 } });
const page = await context.newPage();
page.on("pageerror", (e) => console.log(`page error: ${e.message}`));

// The drawing without the selection outlines.
const art = () => page.evaluate(() => {
  const svg = document.querySelector("#view svg.document").cloneNode(true);
  svg.querySelector(".selection").remove();
  return svg.outerHTML;
});
const status = () => page.locator("#status").textContent();
const dialog = (resource) => page.locator(`.dialog[data-resource="${resource}"]`);
const item = (resource, id) => dialog(resource).locator(`[data-item="${id}"]`);
async function runFilter(name) {
  await page.locator("#filter-menu > summary").click();
  await page.locator(`#filter-entries button[data-filter="${name}"]`).click();
}
const waitForStatus = (pattern) => page.waitForFunction(
    (source) => new RegExp(source).test(document.querySelector("#status").textContent), pattern.source);
const waitForArt = (expected) => page.waitForFunction((wanted) => {
  const svg = document.querySelector("#view svg.document").cloneNode(true);
  svg.querySelector(".selection").remove();
  return svg.outerHTML === wanted;
}, expected);
async function waitForArtChange(before) {
  await page.waitForFunction((previous) => {
    const svg = document.querySelector("#view svg.document").cloneNode(true);
    svg.querySelector(".selection").remove();
    return svg.outerHTML !== previous;
  }, before);
}

let before, previewed, after;
try {
  await step("the page opens with the sample drawn, its layers and the menu of filters", async () => {
    await page.goto(studio.address);
    await page.locator("#view svg.document path[data-i]").first().waitFor();
    assert.equal(await page.locator("#layers .layer").count(), 2);
    await page.locator("#filter-menu > summary").click();
    const titles = await page.locator("#filter-entries button").allTextContents();
    for (const title of ["Hubtug...", "Tintshake...", "Rulewise...", "Weightclamp..."]) assert.ok(titles.includes(title), title);
    await page.locator("#filter-menu > summary").click();
    before = await art();
  });

  await step("clicking selects a path, shift-click adds one", async () => {
    const star = page.locator('#view svg g.layer[data-layer="1"] > path[data-i]').first();
    await star.click();
    await waitForStatus(/^1 of \d+ selected/);
    const ring = page.locator('#view svg g.layer[data-layer="1"] > path[data-i]').nth(1);
    // On its rim: the middle of the ring is its hole.
    const box = await ring.boundingBox();
    await ring.click({ modifiers: ["Shift"], position: { x: box.width / 2, y: box.height * 0.1 } });
    await waitForStatus(/^2 of \d+ selected/);
    assert.equal(await page.locator("#view svg .selection path").count(), 2);
  });

  await step("Hubtug's own dialog opens, and Pull Power redraws the preview", async () => {
    await runFilter("hubtug");
    await dialog(16000).waitFor();
    assert.equal(await dialog(16000).locator(".titlebar").textContent(), "Corvane Hubtug Plugin (v1.7)");
    assert.equal(await item(16000, 105).textContent(), "Pull Power");
    const preview = item(16000, 3).locator("input");
    if (!(await preview.isChecked())) {
      await preview.check();
      await waitForArtChange(before);
    }
    previewed = await art();
    assert.notEqual(previewed, before, "the preview shows behind the dialog");
    await item(16000, 8).fill("25");
    await item(16000, 8).press("Enter");
    await waitForArtChange(previewed);
    await page.waitForFunction(() => !document.querySelector("#status").textContent.includes("working"));
    assert.equal(await item(16000, 8).inputValue(), "25.00000");
    await page.screenshot({ path: path.join(artifacts, "studio-hubtug-preview.png") });
  });

  await step("Cancel takes the preview away", async () => {
    await item(16000, 2).click();
    await dialog(16000).waitFor({ state: "detached" });
    assert.equal(await art(), before);
    assert.ok(await page.locator("#undo").isDisabled());
  });

  await step("run again, OK keeps the result; Undo and Redo go back and forth", async () => {
    await runFilter("hubtug");
    await dialog(16000).waitFor();
    await item(16000, 8).fill("30");
    await item(16000, 8).press("Enter");
    await item(16000, 1).click();
    await dialog(16000).waitFor({ state: "detached" });
    after = await art();
    assert.notEqual(after, before);
    assert.match(await page.locator("#file").textContent(), /•$/);
    await page.locator("#undo").click();
    await waitForArt(before);
    await page.locator("#redo").click();
    await waitForArt(after);
  });

  await step("Save writes the file, and the download is the same document", async () => {
    await page.locator("#save").click();
    await page.waitForFunction(() => document.querySelector("#info").textContent === "Saved shapes.svg");
    const saved = fs.readFileSync(file, "utf8");
    assert.notEqual(saved, original);
    assert.match(saved, /<svg[\s>]/);
    const [download] = await Promise.all([page.waitForEvent("download"), page.locator("#download").click()]);
    assert.equal(download.suggestedFilename(), "shapes.svg");
    const downloaded = path.join(scratch, "downloaded.svg");
    await download.saveAs(downloaded);
    assert.equal(fs.readFileSync(downloaded, "utf8"), saved);
  });

  await step("a sub-dialog opens over the main dialog and closes back to it", async () => {
    await runFilter("rulewise");
    await dialog(16100).waitFor();
    await item(16100, 25).click();
    await dialog(16200).waitFor();
    assert.equal(await dialog(16200).locator(".titlebar").textContent(), "Vertical Fill/Stroke Options");
    assert.ok(await dialog(16100).evaluate((e) => e.classList.contains("inactive")));
    await page.screenshot({ path: path.join(artifacts, "studio-rulewise-fill-stroke.png") });
    await item(16200, 1).click();
    await dialog(16200).waitFor({ state: "detached" });
    assert.ok(await dialog(16100).isVisible());
    await item(16100, 2).click();
    await dialog(16100).waitFor({ state: "detached" });
  });

  await step("without a selection Tintshake shows its error dialog with '!sel'", async () => {
    await page.locator("#select-none").click();
    await waitForStatus(/^0 of/);
    await runFilter("tintshake");
    await dialog(16051).waitFor();
    assert.equal(await dialog(16051).locator(".titlebar").textContent(), "Plug-in Error");
    assert.equal(await item(16051, 2).textContent(), "The selection is not valid for this filter.");
    assert.equal(await item(16051, 3).textContent(), "!sel");
    await page.screenshot({ path: path.join(artifacts, "studio-error-dialog.png") });
    await item(16051, 1).click();
    await dialog(16051).waitFor({ state: "detached" });
  });

  await step("requests without the token are refused", async () => {
    const fromPage = await page.evaluate(async () => (await fetch("/api/state")).status);
    assert.equal(fromPage, 403);
    const outside = await fetch(`http://127.0.0.1:${studio.port}/api/command`, {
      method: "POST", headers: { "Content-Type": "application/json" }, body: '{"type":"selectAll"}' });
    assert.equal(outside.status, 403);
    assert.match((await outside.json()).error, /token/);
    const elsewhere = await fetch(`http://127.0.0.1:${studio.port}/api/state`, {
      headers: { "X-Corvane-Token": studio.token, "Origin": "http://example.com" } });
    assert.equal(elsewhere.status, 403);
    assert.match(await status(), /^0 of/);
  });
} catch (e) {
  await page.screenshot({ path: path.join(artifacts, "studio-failure.png") }).catch(() => {});
} finally {
  await browser.close();
  studio.child.kill("SIGTERM");
  if (studio.child.exitCode === null && studio.child.signalCode === null)
    await new Promise((resolve) => studio.child.once("exit", resolve));
  fs.rmSync(scratch, { recursive: true, force: true });
  console.log(`${results.passed} passed, ${results.failed} failed`);
}
process.exit(results.failed ? 1 : 0);
