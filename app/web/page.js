// The page around the app: the canvas, the progress bar of the first load, the app's options from the
// address (?size=1920x1080&fixed-step: "--size 1920x1080 --fixed-step"), the account server at the
// page's own origin, the keys SDL would keep from typing, full screen on request and the service worker for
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
