// The school's web console in a real browser: a teacher works with what parents' apps posted, and what
// the teacher does reaches the app's own calls.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launchBrowser } from './launcher.mjs';
import { startServer } from './lawh_server.mjs';
import { kFirstLetter, makeSchools, postProgress, signIn } from './school_fixture.mjs';

let server;
let browser;
let world;

before(async () => {
  server = await startServer();
  world = await makeSchools(server);
  browser = await launchBrowser({ viewport: { width: 390, height: 844 } });
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

// A page of its own browser context, so every test starts without cookies.
async function freshPage() {
  const context = await browser.createBrowserContext();
  return context.newPage();
}

const text = (page, selector) => page.$eval(selector, (element) => element.textContent.trim());

async function submit(page, formSelector) {
  await Promise.all([page.waitForNavigation(), page.click(`${formSelector} button[type=submit]`)]);
}

test('a teacher reads a child\'s progress, answers the parent, posts an event, and signs out', async () => {
  const page = await freshPage();
  await signIn(page, server.url, world.teacherA);
  assert.equal(new URL(page.url()).pathname, '/school/');

  await page.type('form.search input[name=q]', 'سارة');
  await submit(page, 'form.search');
  const rows = await page.$$eval('table.students tbody tr', (trs) => trs.map((tr) => tr.textContent));
  assert.equal(rows.length, 1);
  assert.match(rows[0], /سارة/);
  assert.equal(await text(page, 'table.students .badge'), '1', 'the parent\'s question is unread');

  // The bars hold the values the app's profile shows: one finished letter and one at stage two of 28.
  await Promise.all([page.waitForNavigation(), page.click('table.students td a[href^="/school/student/"]')]);
  assert.equal(await page.$eval('#letters', (bar) => bar.value), 5);
  assert.equal(await text(page, '[data-for=letters]'), '5%');
  assert.equal(await text(page, '[data-for=numbers]'), '2%');
  const firstCells = await page.$$eval('#letter-grid li', (cells) => cells.slice(0, 3).map((c) => c.className));
  assert.deepEqual(firstCells, ['done', 'stage2', 'none']);

  // Progress the app posts while the page is open reaches it without a reload.
  await postProgress(server, world.familyA, kFirstLetter + 2, 100);
  await page.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
  await page.waitForFunction(() => document.querySelector('#letter-grid li:nth-child(3)').className === 'done');
  assert.equal(await text(page, '[data-for=letters]'), '8.57%');

  // The conversation: the parent's question, marked new this once, and the teacher's answer.
  await Promise.all([page.waitForNavigation(), page.click('a[href^="/school/messages/"]')]);
  assert.match(await text(page, '.chat li.parent.unread'), /متى موعد الرحلة؟/);
  const reply = 'الرحلة يوم الخميس <إن شاء الله>';
  await page.type('form textarea[name=content]', reply);
  await submit(page, 'form.card');
  assert.match(await text(page, '.chat li.school'), /لم يقرأها بعد/);
  assert.equal(await page.$('.chat li.unread'), null);
  const list = await server.get('/api/get_message_list/', world.familyA.token);
  assert.equal(list.messages_list[0].content, reply);
  assert.equal(list.messages_list[0].from_user_id, world.schoolA);
  assert.equal(list.messages_list[0].isShow, 'False');

  await Promise.all([page.waitForNavigation(), page.click('nav a[href="/school/events/"]')]);
  await page.type('form.event-form input[name=title]', 'رحلة إلى الحديقة');
  await page.type('form.event-form input[name=location]', 'حديقة الأزهر');
  await page.$eval('form.event-form input[name=date_from]', (input) => (input.value = '2026-04-02'));
  await page.$eval('form.event-form input[name=time_from]', (input) => (input.value = '09:30'));
  await submit(page, 'form.event-form');
  assert.match(await text(page, 'ul.events'), /رحلة إلى الحديقة/);
  const events = await server.get('/api/get_all_event/', world.familyA.token);
  assert.equal(events.events.length, 1);
  const { fields } = events.events[0];
  assert.deepEqual([fields.Title, fields.location, fields.date_from, fields.time_from, fields.school],
    ['رحلة إلى الحديقة', 'حديقة الأزهر', '2026-04-02', '09:30', 'مدرسة النور']);

  await submit(page, 'header form');
  assert.equal(new URL(page.url()).pathname, '/school/sign-in/');
  await page.goto(`${server.url}/school/`);
  assert.equal(new URL(page.url()).pathname, '/school/sign-in/', 'the old session opens nothing');
});

test('a teacher of one school cannot open a student of another', async () => {
  const page = await freshPage();
  await signIn(page, server.url, world.teacherA);
  for (const target of [`/school/student/?id=${world.familyB.kidId}`, `/school/messages/?kid=${world.familyB.kidId}`,
    `/school/progress/?id=${world.familyB.kidId}`]) {
    const answer = await page.goto(server.url + target);
    assert.equal(answer.status(), 403, target);
    assert.doesNotMatch(await page.content(), /يوسف/);
  }
  const log = readFileSync(path.join(server.folder, 'requests.log'), 'utf8');
  assert.match(log, new RegExp(`was refused child ${world.familyB.kidId}`));
});

test('a form posted without its form token is refused and changes nothing', async () => {
  const page = await freshPage();
  await signIn(page, server.url, world.teacherA);
  await page.goto(`${server.url}/school/messages/?kid=${world.familyA.kidId}`);
  await page.$eval('form.card input[name=form_token]', (input) => input.remove());
  await page.type('form.card textarea[name=content]', 'رسالة بلا رمز');
  const [answer] = await Promise.all([page.waitForNavigation(), page.click('form.card button[type=submit]')]);
  assert.equal(answer.status(), 403);
  const list = await server.get('/api/get_message_list/', world.familyA.token);
  assert.ok(list.messages_list.every((m) => m.content !== 'رسالة بلا رمز'));
});
