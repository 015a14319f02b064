// The password-reset page, opened from the link of the mailed reset, in a real browser.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launchBrowser } from './launcher.mjs';
import { signUpForm, startServer } from './lawh_server.mjs';

let server;
let browser;

before(async () => {
  server = await startServer();
  browser = await launchBrowser({ viewport: { width: 390, height: 844 } });
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

const kParent = { email: 'reset@gmail.com', password: 'first-password' };

function mailedResetLink() {
  const outbox = path.join(server.folder, 'outbox');
  const mail = readdirSync(outbox).find((name) => name.includes('reset'));
  assert.ok(mail, 'a reset mail was written');
  const link = readFileSync(path.join(outbox, mail), 'utf8').match(/https?:\S+reset-password\/\?code=[0-9a-f]+/);
  assert.ok(link, 'the mail holds the reset link');
  return link[0];
}

test('a parent sets a new password on the page of the mailed link, then signs in with it', async () => {
  const signUp = await server.post('/api/Sign-up/', signUpForm(kParent));
  assert.equal(signUp.status, 1, signUp.message);
  assert.equal((await server.post('/api/resetPassword/', { email: kParent.email })).status, 1);

  const page = await browser.newPage();
  await page.goto(mailedResetLink());
  assert.equal(await page.$eval('html', (html) => html.dir), 'rtl');
  await page.type('input[name=password]', 'second-password');
  await Promise.all([page.waitForNavigation(), page.click('button[type=submit]')]);
  assert.match(await page.$eval('body', (body) => body.textContent), /تم تغيير كلمة المرور/);

  assert.equal((await server.post('/api/Sign-in/', kParent)).status, 0);
  assert.equal((await server.post('/api/Sign-in/', { ...kParent, password: 'second-password' })).status, 1);
});
