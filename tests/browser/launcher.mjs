// Starts Debian's Chromium headless for a browser test, with a profile of its own that is removed when
// the browser closes. The browser is found in $CHROMIUM, else as chromium (or chromium-browser) on PATH.
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const kNames = ['chromium', 'chromium-browser'];

// No network beyond the page under test: no updates, sync, QUIC or first-run pages.
const kFlags = [
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

function isExecutable(file) {
  try {
    accessSync(file, constants.X_OK);
    return true;
  } catch {
    return false;
  }
}

function removeProfile(folder) {
  rmSync(folder, { recursive: true, force: true, maxRetries: 5 });
}

// The browser's executable; throws with what was searched when there is none.
export function findChromium(env = process.env) {
  if (env.CHROMIUM) {
    if (!isExecutable(env.CHROMIUM)) throw new Error(`CHROMIUM=${env.CHROMIUM} is not an executable file`);
    return env.CHROMIUM;
  }
  const folders = (env.PATH ?? '').split(path.delimiter).filter(Boolean);
  for (const name of kNames)
    for (const folder of folders) {
      const file = path.join(folder, name);
      if (isExecutable(file)) return file;
    }
  throw new Error(`no ${kNames.join(' or ')} on PATH; install Debian's chromium or set CHROMIUM`);
}

// A headless Chromium. The sandbox needs an unprivileged user, so it is left off only for root.
// viewport: {width, height} in CSS pixels (default 1440×900).
export async function launchBrowser({ viewport = { width: 1440, height: 900 } } = {}) {
  const profile = mkdtempSync(path.join(os.tmpdir(), 'lawh-chromium-'));
  const args = [...kFlags, `--user-data-dir=${profile}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  try {
    const browser = await puppeteer.launch({
      executablePath: findChromium(),
      headless: true,
      args,
      defaultViewport: viewport,
    });
    // Chromium may still write to the profile while it disconnects; its exit is the safe moment.
    browser.process().once('exit', () => removeProfile(profile));
    return browser;
  } catch (error) {
    removeProfile(profile);
    throw error;
  }
}
