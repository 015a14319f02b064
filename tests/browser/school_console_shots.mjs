// Screenshots of every page of the school console at a phone's and a desktop's size, for a person to
// look at: node tests/browser/school_console_shots.mjs OUTPUT_FOLDER (after a build).
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { launchBrowser } from './launcher.mjs';
import { startServer } from './lawh_server.mjs';
import { makeSchools, signIn } from './school_fixture.mjs';

const kSizes = [
  { name: 'phone', width: 390, height: 844 },
  { name: 'desktop', width: 1440, height: 900 },
];

const output = process.argv[2];
if (!output) {
  console.error('usage: node school_console_shots.mjs OUTPUT_FOLDER');
  process.exit(2);
}
mkdirSync(output, { recursive: true });

const server = await startServer();
const browser = await launchBrowser();
try {
  const world = await makeSchools(server);
  const kid = world.familyA.kidId;
  const pages = [
    ['students', '/school/'],
    ['student', `/school/student/?id=${kid}`],
    ['messages', `/school/messages/?kid=${kid}`],
    ['notifications', '/school/notifications/'],
    ['events', '/school/events/'],
    ['refused', `/school/student/?id=${world.familyB.kidId}`],
  ];
  for (const size of kSizes) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: size.width, height: size.height });
    await page.goto(`${server.url}/school/sign-in/`);
    await page.screenshot({ path: path.join(output, `sign-in-${size.name}.png`) });
    await signIn(page, server.url, world.teacherA);
    if (size === kSizes[0]) {
      // An event and an answer, so the lists have something in them.
      await page.goto(`${server.url}/school/events/`);
      await page.type('form.event-form input[name=title]', 'رحلة إلى الحديقة');
      await page.type('form.event-form input[name=location]', 'حديقة الأزهر');
      await page.$eval('form.event-form input[name=date_from]', (input) => (input.value = '2026-04-02'));
      await page.$eval('form.event-form input[name=time_from]', (input) => (input.value = '09:30'));
      await Promise.all([page.waitForNavigation(), page.click('form.event-form button[type=submit]')]);
      await page.goto(`${server.url}/school/messages/?kid=${kid}`);
      await page.type('form.card textarea[name=content]', 'الرحلة يوم الخميس إن شاء الله');
      await Promise.all([page.waitForNavigation(), page.click('form.card button[type=submit]')]);
    }
    for (const [name, target] of pages) {
      await page.goto(server.url + target);
      // A whole-page capture of a right-to-left page shorter than the window comes out shifted sideways.
      const tall = await page.evaluate(() => document.documentElement.scrollHeight > window.innerHeight);
      await page.screenshot({ path: path.join(output, `${name}-${size.name}.png`), fullPage: tall });
    }
    await context.close();
  }
  console.log(`screenshots in ${output}`);
} finally {
  await browser.close();
  await server.stop();
}
