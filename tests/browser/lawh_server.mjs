// Runs lawh-server for a browser test: a fresh SQLite database in a temporary folder, a free port on
// 127.0.0.1, the cheapest password hashing. The binary is $LAWH_SERVER, else build/server/lawh-server.
import { execFile, spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

const kRepository = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

// The app's request: a form post or a GET, with its sign-in token when given; resolves to the JSON answer
// (and its HTTP status as `http`).
async function call(url, { method = 'GET', fields, token } = {}) {
  const headers = token ? { Authorization: `Token ${token}` } : {};
  const answer = await fetch(url, { method, headers, body: fields ? new URLSearchParams(fields) : undefined });
  return { http: answer.status, ...(await answer.json()) };
}

// Every field of the app's sign-up form, for an e-mail account with one child.
export function signUpForm({ email, password, name = 'سارة', className = 'KG1' }) {
  return {
    email, password, name, father_name: 'أحمد', mother_name: 'منى', last_name: 'علي', level: 'KG1',
    age: '05/03/2021', FACEBOOK: '', GMAIL: '', className, telephone: '', mobile: '', gender: 'female',
  };
}

export function serverBinary(env = process.env) {
  return env.LAWH_SERVER ?? path.join(kRepository, 'build/server/lawh-server');
}

// The first line the server prints is its base URL; a server that exits first fails the start.
function firstLine(child) {
  return new Promise((resolve, reject) => {
    const lines = createInterface({ input: child.stdout });
    let errors = '';
    child.stderr.on('data', (chunk) => (errors += chunk));
    lines.once('line', resolve);
    child.once('exit', (code) => reject(new Error(`lawh-server exited with ${code} before listening: ${errors}`)));
  });
}

// A started server: {url, folder, database, admin(...args), stop()}. extraArgs go to `serve`.
export async function startServer(extraArgs = []) {
  const folder = mkdtempSync(path.join(os.tmpdir(), 'lawh-browser-'));
  const database = path.join(folder, 'lawh.db');
  const binary = serverBinary();
  const child = spawn(
    binary,
    ['serve', '--db', database, '--port', '0', '--password-cost', 'minimum', '--log', path.join(folder, 'requests.log'), ...extraArgs],
    { stdio: ['ignore', 'pipe', 'pipe'] },
  );
  const url = await firstLine(child);
  const exited = new Promise((resolve) => child.once('exit', resolve));
  return {
    url,
    folder,
    database,
    post: (pathName, fields, token) => call(url + pathName, { method: 'POST', fields, token }),
    get: (pathName, token) => call(url + pathName, { token }),
    // `lawh-server admin --db <database> ...args`; resolves to its standard output.
    async admin(...args) {
      const { stdout } = await promisify(execFile)(binary, ['admin', '--db', database, ...args]);
      return stdout;
    },
    async stop() {
      child.kill('SIGTERM');
      await exited;
      rmSync(folder, { recursive: true, force: true });
    },
  };
}
