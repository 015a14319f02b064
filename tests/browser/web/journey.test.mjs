// The web build of the app in a real browser, served by lawh-server at /app/: a first visit takes a real
// touch on the welcome panel, a second one (the page reloaded, its data read back from IndexedDB)
// replays the recorded journey frame by frame to a finished level 5, and the frames it drew match the
// native app's. Run by scripts/web/test.sh, which builds what it needs:
//   LAWH_WEB_SITE  the web build's files (build-web/app/web/site)
//   LAWH_SERVER    lawh-server (build/server/lawh-server)      LAWH_APP  the native lawh (build/app/lawh)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { launchBrowser } from '../launcher.mjs';
import { signUpForm, startServer } from '../lawh_server.mjs';
import { framesDiffer } from './frame_compare.mjs';

const kRepository = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
const kSite = process.env.LAWH_WEB_SITE ?? path.join(kRepository, 'build-web/app/web/site');
const kNativeApp = process.env.LAWH_APP ?? path.join(kRepository, 'build/app/lawh');
const kFrames = 4325;
const kShotEvery = 500;
// The welcome panel's "skip" button at 1280x720: (640, 533) from the top left, (640, 187) from the
// bottom left as recorded input counts.
const kSkip = { x: 640, y: 533 };
const kSkipTap = '250 touch-down 0 640 187\n252 touch-up 0 640 187\n';

let server;
let browser;
let work;

before(async () => {
  work = mkdtempSync(path.join(os.tmpdir(), 'lawh-web-journey-'));
  server = await startServer(['--app-dir', kSite]);
  browser = await launchBrowser({ viewport: { width: 1280, height: 720 } });
});

after(async () => {
  await browser?.close();
  await server?.stop();
  if (work) rmSync(work, { recursive: true, force: true });
});

// The journey as a child plays it from a first start: the welcome panel skipped, then the recording.
function journeyInput() {
  const recorded = readFileSync(path.join(kRepository, 'scripts/journey.input'), 'utf8');
  return kSkipTap + recorded.split('\n').filter((line) => !line.startsWith('#')).join('\n');
}

function nativeFrames(input) {
  const data = path.join(work, 'native-data');
  const shots = path.join(work, 'native-shots');
  const file = path.join(work, 'journey.input');
  writeFileSync(file, input);
  execFileSync(kNativeApp, ['--headless', '--size', '1280x720', '--frames', String(kFrames), '--data', data,
    '--input', file, '--shots', shots, '--shot-every', String(kShotEvery)], { stdio: 'ignore' });
  return shots;
}

// Puts `text` into the page's stored data folder and waits until it is copied to IndexedDB.
async function storeFile(page, name, text) {
  await page.evaluate((file, content) => {
    Module.FS.writeFile(file, content);
    return Module.lawhPersist();
  }, name, text);
}

// Waits until the app has drawn `count` more frames (the page counts them).
async function frames(page, count) {
  const target = (await page.evaluate(() => Module.lawhFrames || 0)) + count;
  await page.waitForFunction((n) => (Module.lawhFrames || 0) >= n, { timeout: 120000 }, target);
}

async function openApp(page, query) {
  await page.goto(`${server.url}/app/?${query}`);
  await page.waitForFunction(() => window.lawh.firstFrameAt !== null, { timeout: 120000, polling: 100 });
}

// The value the page's settings store holds for `key` (read with the machine's SQLite); `files` are the
// store's file and its journal as [suffix, base64] pairs.
function storedSetting(files, key) {
  const file = path.join(work, 'settings.db');
  for (const [suffix, base64] of files) writeFileSync(file + suffix, Buffer.from(base64, 'base64'));
  const query = `import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute("select value from settings where key=?", (sys.argv[2],)).fetchone()[0])`;
  return execFileSync('python3', ['-c', query, file, key], { encoding: 'utf8' }).trim();
}

test('the web app takes a touch, keeps its data over a reload and replays the journey as the native app draws it', async (t) => {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 720, hasTouch: true, isMobile: false });

  // First visit: the main menu with its welcome panel, which a finger closes.
  await openApp(page, 'scene=MainMenu');
  assert.ok(await page.evaluate(() => crossOriginIsolated), 'the server isolates the page, so threads run');
  const panelColour = () => page.evaluate(({ x, y }) => {
    const canvas = document.getElementById('canvas');
    const probe = document.createElement('canvas');
    probe.width = canvas.width;
    probe.height = canvas.height;
    const context = probe.getContext('2d');
    context.drawImage(canvas, 0, 0);
    return Array.from(context.getImageData(x, y, 1, 1).data.slice(0, 3));
  }, { x: 640, y: 150 });
  await frames(page, 90);
  const before = await panelColour();
  await page.touchscreen.tap(kSkip.x, kSkip.y);
  await frames(page, 90);
  const afterTap = await panelColour();
  assert.notDeepEqual(afterTap, before, 'the welcome panel closed under the finger');

  // The recorded journey goes into the page's stored data, to be read back after the reload.
  await storeFile(page, '/data/journey.input', journeyInput());

  // Second visit: the journey, frame for frame, unpaced.
  await openApp(page, `size=1280x720&frames=${kFrames}&fixed-step&input=/data/journey.input` +
    `&shots=/shots&shot-every=${kShotEvery}&data=/data/journey`);
  await page.waitForFunction(() => window.lawh.finished, { timeout: 600000, polling: 500 });
  const web = await page.evaluate(() => {
    const shots = Module.FS.readdir('/shots').filter((n) => n.endsWith('.png')).sort();
    const toText = (bytes) => { let s = ''; for (const b of bytes) s += String.fromCharCode(b); return btoa(s); };
    return {
      shots: Object.fromEntries(shots.map((n) => [n, toText(Module.FS.readFile('/shots/' + n))])),
      // The store's file and its write-ahead log, which may hold the latest commits.
      settings: ['', '-wal'].filter((s) => Module.FS.analyzePath('/data/journey/settings.db' + s).exists)
        .map((s) => [s, toText(Module.FS.readFile('/data/journey/settings.db' + s))]),
    };
  });
  assert.equal(storedSetting(web.settings, 'Letter_5_Completed'), '3', 'level 5 finished');

  const native = nativeFrames(journeyInput());
  const names = readdirSync(native).filter((n) => n.endsWith('.png')).sort();
  assert.deepEqual(Object.keys(web.shots), names, 'the same key frames');
  for (const name of names) {
    const difference = await framesDiffer(page, readFileSync(path.join(native, name)).toString('base64'), web.shots[name]);
    t.diagnostic(`${name}: ${(100 * difference.share).toFixed(3)}% of the pixels differ, by ${difference.largest} at most`);
    assert.ok(difference.share <= 0.005, `${name}: ${(100 * difference.share).toFixed(2)}% of the pixels differ`);
  }
});

// Opens the welcome panel's sign-in form and fills it in with `type(page, text)` for each field, then
// waits until the app has kept the parent's token.
async function signInOnWelcomePanel(page, parent, type) {
  await page.setViewport({ width: 1280, height: 720, hasTouch: true, isMobile: false });
  await openApp(page, 'scene=MainMenu');
  await frames(page, 90);
  // The welcome panel's "sign in", then the form's two fields and its button (1280x720, from the top left).
  await page.touchscreen.tap(640, 360);
  await frames(page, 60);
  for (const [x, y, text] of [[520, 160, parent.email], [520, 264, parent.password]]) {
    await page.touchscreen.tap(x, y);
    await frames(page, 10);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'softkeys', 'the keyboard\'s field is focused');
    await type(page, text);
    await frames(page, 10);
  }
  await page.touchscreen.tap(772, 392);
  await page.waitForFunction(() => Module.FS.analyzePath('/data/credentials.json').exists, { timeout: 60000 });
}

test('a parent signs in with a finger and the keyboard, and the journey after a reload posts level 5 to the server', async () => {
  // Puppeteer types "-" with the number pad's key, whose text SDL's browser backend would lose.
  const parent = { email: 'tablet@gmail.com', password: 'tablet-password1' };
  assert.equal((await server.post('/api/Sign-up/', signUpForm(parent))).status, 1);
  const page = await browser.newPage();
  // Signed in once the token is kept and the store has been copied to IndexedDB with the parent's child.
  await signInOnWelcomePanel(page, parent, (p, text) => p.keyboard.type(text));
  const recorded = readFileSync(path.join(kRepository, 'scripts/journey.input'), 'utf8');
  await frames(page, 120);  // past the settings store's next commit point
  await storeFile(page, '/data/signed-in.input', recorded);

  // The recorded journey, signed in since the last visit: stage three's choice posts progress 100.
  await openApp(page, `size=1280x720&frames=${kFrames}&fixed-step&input=/data/signed-in.input`);
  await page.waitForFunction(() => window.lawh.finished, { timeout: 600000, polling: 500 });
  await page.waitForFunction(() => [...(Module.lawhHttp ?? new Map()).values()].every((e) => e.done), { timeout: 60000 });

  const signIn = await server.post('/api/Sign-in/', parent);
  const kids = await server.get('/api/get-registred-kids/', signIn.token);
  const kid = kids.data[0].pk;
  const progress = await server.post('/api/get_student_progress/', { student_id: kid }, signIn.token);
  assert.equal(progress.letters_content?.['ج'], '100', JSON.stringify(progress.letters_content));
});

test('a parent signs in with an on-screen keyboard, which types without key events', async () => {
  const parent = { email: 'soft.keys@gmail.com', password: 'on-screen-كلمة1' };
  assert.equal((await server.post('/api/Sign-up/', signUpForm(parent))).status, 1);
  // A context of its own: the other tests' pages share the origin's stored data, a parent signed in among it.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const session = await page.createCDPSession();
  // What a soft keyboard or an input method sends: `input` events and compositions, no keydown or keypress.
  // The password partly as a word being composed, whose unfinished text must not reach the field.
  const type = async (p, text) => {
    if (text === parent.email) return session.send('Input.insertText', { text });
    await session.send('Input.insertText', { text: text.slice(0, 3) });
    await session.send('Input.imeSetComposition', { text: 'scree', selectionStart: 5, selectionEnd: 5 });
    await session.send('Input.insertText', { text: text.slice(3) });
  };
  await signInOnWelcomePanel(page, parent, type);
  assert.equal(await page.evaluate(() => document.getElementById('softkeys').value), '', 'nothing piles up');
  await frames(page, 30);
  assert.notEqual(await page.evaluate(() => document.activeElement.id), 'softkeys', 'the form gone, the keyboard goes');
  await context.close();
});

test('a second visit starts from the service worker\'s copy with the network gone', async () => {
  const page = await browser.newPage();
  await openApp(page, 'scene=MainMenu');
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.setOfflineMode(true);
  try {
    const server = await page.evaluate(() => fetch('/healthz').then(() => 'answered', () => 'unreachable'));
    assert.equal(server, 'unreachable', 'the network is gone');
    await openApp(page, 'scene=MainMenu');
    assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'the worker answered');
    await frames(page, 30);
  } finally {
    await page.setOfflineMode(false);
  }
});
