// The page around the app: the canvas, the progress bar of the first load, the app's options from the
// address (?size=1920x1080&fixed-step: "--size 1920x1080 --fixed-step"), the account server at the
// page's own origin, the on-screen keyboard, the keys SDL would keep from typing, full screen on request and the service worker for
// offline visits.
"use strict";

const status = document.getElementById("status");
const bar = document.getElementById("progress");

// Every query parameter becomes an option: "name=value" gives --name value, a bare "name" gives --name.
function optionsFromAddress() {
  const args = [];
  for (const [name, value] of new URLSearchParams(location.search)) {
    if (name.startsWith("config-")) {
      args.push("--" + name + "=" + value);
      continue;
    }
    args.push("--" + name);
    if (value !== "") args.push(value);
  }
  const server = new URL("..", location.href).href;  // the server that serves /app/
  for (const key of ["account_server", "verification_server"]) {
    if (!args.some((a) => a.startsWith("--config-" + key + "="))) args.push("--config-" + key + "=" + server);
  }
  return args;
}

window.lawh = { startedAt: performance.now(), firstFrameAt: null, finished: false, log: [] };

var Module = {
  canvas: document.getElementById("canvas"),
  arguments: optionsFromAddress(),
  print: (text) => { window.lawh.log.push(text); console.log(text); },
  printErr: (text) => { window.lawh.log.push(text); console.warn(text); },
  // emscripten reports the download as "Downloading data... (done/total)"; the app's first frame ends it.
  setStatus: (text) => {
    const m = text.match(/\((\d+(?:\.\d+)?)\/(\d+)\)/);
    if (m) {
      bar.max = Number(m[2]);
      bar.value = Number(m[1]);
      status.textContent = "Loading " + Math.round((100 * m[1]) / m[2]) + "%";
    }
  },
  lawhFirstFrame: () => {
    window.lawh.firstFrameAt = performance.now();
    document.getElementById("loading").hidden = true;
  },
  lawhFramesFinished: () => { window.lawh.finished = true; },
};

// A tablet shows its on-screen keyboard only for a focused text field, and types into it with `input`
// events that SDL never reads; so while the app takes text a hidden field is focused and what it receives
// goes to the app as typed text, Backspace or Return, the field emptied after each.
// A physical key reaches SDL as its keydown and keypress (SDL cancels both, so the field stays empty);
// the one rule against typing a character twice: the field passes on only what no key event of the same
// key brought already: text without a keypress, a delete without a Backspace key-down, a line break
// without an Enter key-down. Composed text (a word being written) goes once, when it is finished.
// (Listened to before the number pad's filter below, which hides its keys from later listeners.)
const softKeys = document.getElementById("softkeys");
let takingText = false;
let keyDown = null;
let keypressTyped = false;
window.addEventListener("keydown", (e) => { keyDown = e.key; keypressTyped = false; }, true);
window.addEventListener("keypress", () => { keypressTyped = true; }, true);
window.addEventListener("keyup", () => { keyDown = null; keypressTyped = false; }, true);

function typeIntoApp(text) {
  for (const character of text) Module._lawh_soft_keyboard_type(character.codePointAt(0));
}
function pressInApp(returnKey) { Module._lawh_soft_keyboard_press(returnKey ? 1 : 0); }

softKeys.addEventListener("input", (e) => {
  if (e.isComposing || e.inputType === "insertCompositionText" || e.inputType === "insertFromComposition") return;
  if (e.inputType === "insertText" && e.data && !keypressTyped) typeIntoApp(e.data);
  if (e.inputType === "deleteContentBackward" && keyDown !== "Backspace") pressInApp(false);
  if (e.inputType === "insertLineBreak" && keyDown !== "Enter") pressInApp(true);
  softKeys.value = "";
});
softKeys.addEventListener("compositionend", (e) => {
  if (e.data) typeIntoApp(e.data);
  softKeys.value = "";
});

Module.lawhSoftKeyboard = (shown) => {
  takingText = shown;
  softKeys.value = "";
  if (shown) softKeys.focus({ preventScroll: true });
  else softKeys.blur();
};
// A browser may show the keyboard only for a focus within a touch, and a touch on the canvas takes the
// focus away: while the app still takes text, the touch gives it back.
document.getElementById("canvas").addEventListener("touchend", () => {
  if (takingText && document.activeElement !== softKeys) softKeys.focus({ preventScroll: true });
});

// SDL's browser backend cancels the key-down of every key it counts from F1 to F15, the number pad and the
// ISO keyboard's extra key (IntlBackslash) among them; a cancelled key-down has no keypress, which is what
// SDL turns into typed text, so "-", "+", digits and the like from those keys never reached a field.
// Such a key, when it types a character, is kept from SDL: its keypress then arrives as the text. The app
// reads no key of these but Enter, which types none.
function typesOnlyInKeypress(e) {
  const typesACharacter = [...e.key].length === 1 && !e.ctrlKey && !e.metaKey;
  return typesACharacter && (e.code.startsWith("Numpad") || e.code === "IntlBackslash");
}
for (const type of ["keydown", "keyup"]) {
  window.addEventListener(type, (e) => { if (typesOnlyInKeypress(e)) e.stopImmediatePropagation(); }, true);
}

document.getElementById("fullscreen").addEventListener("click", () => {
  document.documentElement.requestFullscreen().then(() => {
    if (screen.orientation && screen.orientation.lock) return screen.orientation.lock("landscape");
  }).catch(() => {});
});

if ("serviceWorker" in navigator) {
  navigator.serviceWorker.register("service-worker.js").catch((e) => console.warn("no offline copy: " + e));
}
