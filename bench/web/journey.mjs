// The web app against the native one, in one run: the journey's frame times at 1920x1080 (the app's
// own --frame-times summary, read from the page, and the native app's, headless), their p50 and p99
// ratio, the download size of the app and its assets, and the time to the first menu frame on a cold
// load (a new profile) and a warm one (the same profile again: the service worker's copy).
//   node bench/web/journey.mjs        after scripts/web/build.sh; LAWH_SERVER, LAWH_APP and
//                                     LAWH_WEB_SITE as for tests/browser/web
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser } from '../../tests/browser/launcher.mjs';
import { startServer } from '../../tests/browser/lawh_server.mjs';

const kRepository = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const kSite = process.env.LAWH_WEB_SITE ?? path.join(kRepository, 'build-web/app/web/site');
const kNativeApp = process.env.LAWH_APP ?? path.join(kRepository, 'build/app/lawh');
const kFrames = 4325;
// The welcome panel's skip button tapped, then the recorded journey (as tests/browser/web does).
const kInput = '250 touch-down 0 640 187\n252 touch-up 0 640 187\n' +
  readFileSync(path.join(kRepository, 'scripts/journey.input'), 'utf8').split('\n').filter((l) => !l.startsWith('#')).join('\n');

// "frame times: summary frames N p50 X p99 Y ..." -> {p50, p99}
function summary(lines) {
  const line = lines.find((l) => l.includes('frame times: summary'));
  const m = line?.match(/p50 ([\d.]+) p99 ([\d.]+)/);
  if (!m) throw new Error('no frame-times summary in: ' + lines.join('\n'));
  return { p50: Number(m[1]), p99: Number(m[2]), line };
}

const work = mkdtempSync(path.join(os.tmpdir(), 'lawh-web-bench-'));
const inputFile = path.join(work, 'journey.input');
writeFileSync(inputFile, kInput);
// The summary is also printed to standard error, as in the page's log.
const native = spawnSync(kNativeApp, ['--headless', '--size', '1920x1080', '--input-size', '1280x720',
  '--frames', String(kFrames), '--data', path.join(work, 'native'), '--input', inputFile,
  '--frame-times', path.join(work, 'native-times.txt')], { encoding: 'utf8' });
const nativeTimes = summary(native.stderr.split('\n'));

const server = await startServer(['--app-dir', kSite]);
const browser = await launchBrowser({ viewport: { width: 1920, height: 1080 } });
try {
  const page = await browser.newPage();
  const firstMenuFrame = async () => {
    const start = Date.now();
    await page.goto(`${server.url}/app/?scene=MainMenu`);
    await page.waitForFunction(() => window.lawh.firstFrameAt !== null, { timeout: 120000, polling: 20 });
    return Date.now() - start;
  };
  const cold = await firstMenuFrame();
  await page.evaluate(() => navigator.serviceWorker.ready);
  const warm = await firstMenuFrame();

  await page.evaluate((text) => {
    Module.FS.writeFile('/data/bench.input', text);
    return Module.lawhPersist();
  }, kInput);
  await page.goto(`${server.url}/app/?size=1920x1080&input-size=1280x720&frames=${kFrames}&fixed-step` +
    '&input=/data/bench.input&data=/data/bench&frame-times=/times.txt');
  await page.waitForFunction(() => window.lawh.finished, { timeout: 900000, polling: 500 });
  const webTimes = summary(await page.evaluate(() => window.lawh.log));

  const download = readdirSync(kSite).reduce((sum, name) => sum + statSync(path.join(kSite, name)).size, 0);
  console.log(`download: ${(download / 1e6).toFixed(1)} MB (${readdirSync(kSite).join(', ')})`);
  console.log(`first menu frame: cold ${cold} ms, warm ${warm} ms`);
  console.log(`native  ${nativeTimes.line}`);
  console.log(`browser ${webTimes.line}`);
  console.log(`browser/native: p50 ${(webTimes.p50 / nativeTimes.p50).toFixed(2)}x, p99 ${(webTimes.p99 / nativeTimes.p99).toFixed(2)}x`);
} finally {
  await browser.close();
  await server.stop();
  rmSync(work, { recursive: true, force: true });
}
