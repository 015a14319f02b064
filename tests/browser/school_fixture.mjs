// Two schools, a teacher of each, and one family at each school whose app has signed in, posted
// progress and written to the school: the world the school console's tests and screenshots start from.
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { signUpForm } from './lawh_server.mjs';

export const kTeacherPassword = 'teacher-pass-1';

async function createSchool(server, name) {
  return (await server.admin('create-school', '--name', name)).trim();
}

async function createTeacher(server, school, email, name) {
  const passwordFile = path.join(server.folder, `${email}.password`);
  writeFileSync(passwordFile, `${kTeacherPassword}\n`, { mode: 0o600 });
  await server.admin('create-staff', '--school', school, '--email', email, '--name', name,
    '--password-file', passwordFile);
  return { email, password: kTeacherPassword };
}

// A parent signed up and signed in through the app's calls, their one child enrolled at the school.
async function createFamily(server, { email, child, school, className }) {
  const password = 'parent-pass-1';
  const signUp = await server.post('/api/Sign-up/', signUpForm({ email, password, name: child, className }));
  assert.equal(signUp.status, 1, signUp.message);
  const signIn = await server.post('/api/Sign-in/', { email, password });
  assert.equal(signIn.status, 1, signIn.message);
  const kidId = (await server.admin('list-kids', '--email', email)).split('\t')[0];
  await server.admin('enrol', '--kid', kidId, '--school', school, '--class', className);
  return { token: signIn.token, kidId, child };
}

// Content ids of the built-in catalogue: letters 11-38, numbers 51-60.
export const kFirstLetter = 11;
export const kFirstNumber = 51;

export async function postProgress(server, family, contentId, progress) {
  const answer = await server.post('/api/update-student-progress/',
    { 'student-id': family.kidId, 'content-id': String(contentId), progress: String(progress) }, family.token);
  assert.equal(answer.status, 1, answer.message);
}

export async function makeSchools(server) {
  const schoolA = await createSchool(server, 'مدرسة النور');
  const schoolB = await createSchool(server, 'مدرسة الأمل');
  const teacherA = await createTeacher(server, schoolA, 'mona@alnoor.school', 'أ. منى');
  const teacherB = await createTeacher(server, schoolB, 'karim@alamal.school', 'أ. كريم');
  const familyA = await createFamily(server, { email: 'sara.parent@gmail.com', child: 'سارة', school: schoolA, className: 'KG1' });
  const familyB = await createFamily(server, { email: 'yusuf.parent@gmail.com', child: 'يوسف', school: schoolB, className: 'KG2' });
  // The app's stage choices post 20, 40 and 100; a finished picture posts 100.
  await postProgress(server, familyA, kFirstLetter, 100);
  await postProgress(server, familyA, kFirstLetter + 1, 40);
  await postProgress(server, familyA, kFirstNumber, 20);
  const asked = await server.post('/api/api_add_new_message/', { content_message: 'متى موعد الرحلة؟' }, familyA.token);
  assert.equal(asked.status, 1, asked.message);
  return { schoolA, schoolB, teacherA, teacherB, familyA, familyB };
}

// Signs the teacher in through the console's form; resolves once the students list is shown.
export async function signIn(page, serverUrl, teacher) {
  await page.goto(`${serverUrl}/school/`);
  await page.type('input[name=email]', teacher.email);
  await page.type('input[name=password]', teacher.password);
  await Promise.all([page.waitForNavigation(), page.click('button[type=submit]')]);
}
