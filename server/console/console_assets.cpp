// The console's two static files: its stylesheet (phone first, wider screens from 48em) and the small
// script that keeps a student's progress current while the page is open. Pages work without the script.
#include "server/console/console_page.h"
#include "server/console/console_routes.h"

namespace lawh::server {
namespace {

// The classes here are the ones the pages and the progress script write, so rename them together.
// stage1, stage2 and done need !important, because ".grid li" is the more specific selector and
// its grey would win. The WebKit and Mozilla progress rules stay apart, since a browser drops a
// whole rule when it does not know one of its selectors. Percentages are set left to right inside
// the right-to-left page, while text-align:start and margin-inline-start follow the page's
// direction. pre-wrap keeps the line breaks of a multi-line message.
constexpr const char* kStyleSheet = R"css(
*{box-sizing:border-box}
html{font-family:"Noto Sans Arabic","Noto Naskh Arabic","DejaVu Sans",sans-serif;font-size:17px;line-height:1.5;
color:#1f2a37;background:#f6f3ee}
body{margin:0}
main{max-width:60rem;margin:0 auto;padding:1rem}
h1{font-size:1.5rem;margin:.5rem 0 1rem}h1 small{font-size:1rem;color:#6b7280;font-weight:normal}
h2{font-size:1.2rem;margin:0 0 .75rem}h3{font-size:1rem;margin:1rem 0 .5rem}
a{color:#0f5f8f}
.top{display:flex;flex-wrap:wrap;align-items:center;justify-content:space-between;gap:.5rem;padding:.6rem 1rem;
background:#16425b;color:#fff}
.top .school{font-weight:bold}.top small{font-weight:normal;opacity:.85;margin-inline-start:.4rem}
.top nav{display:flex;flex-wrap:wrap;align-items:center;gap:.25rem 1rem}
.top nav a,.top .link{color:#fff;text-decoration:none}
.top form{margin:0}
.link{background:none;border:0;padding:0;font:inherit;cursor:pointer;text-decoration:underline}
.card{background:#fff;border-radius:.6rem;padding:1rem;margin:0 0 1rem;box-shadow:0 1px 3px rgba(0,0,0,.12)}
.narrow{max-width:24rem;margin:3rem auto}
label{display:block;margin:0 0 .75rem;font-weight:600}
input,select,textarea{display:block;width:100%;margin-top:.25rem;padding:.55rem .6rem;font:inherit;font-weight:normal;
border:1px solid #c9ced6;border-radius:.4rem;background:#fff}
input,select{height:2.75rem}
button,.button{display:inline-block;padding:.55rem 1.1rem;font:inherit;border:0;border-radius:.4rem;background:#2a7f62;
color:#fff;cursor:pointer;text-decoration:none}
.danger{background:#b42318}
.error{color:#b42318;font-weight:600}.notice{color:#2a7f62;font-weight:600}.empty{color:#6b7280}
.search{display:flex;flex-wrap:wrap;gap:.5rem 1rem;align-items:flex-end}
.search label{flex:1 1 12rem;margin:0}
table{width:100%;border-collapse:collapse;background:#fff;border-radius:.6rem;overflow:hidden;margin:1rem 0}
th,td{padding:.6rem .75rem;text-align:start;border-bottom:1px solid #eceae6}
th{background:#e8eef2;font-size:.9rem}
.badge{display:inline-block;min-width:1.5rem;padding:0 .4rem;border-radius:1rem;background:#b42318;color:#fff;
text-align:center;font-size:.85rem}
.meter{display:grid;grid-template-columns:6rem 1fr 4.5rem;align-items:center;gap:.5rem;margin:.4rem 0}
.meter .value{text-align:end;direction:ltr}
progress{width:100%;height:1.1rem;appearance:none;border:0;border-radius:.6rem;background:#e5e7eb;overflow:hidden}
progress::-webkit-progress-bar{background:#e5e7eb;border-radius:.6rem}
progress::-webkit-progress-value{background:#2a7f62;border-radius:.6rem}
progress::-moz-progress-bar{background:#2a7f62}
.grid{list-style:none;padding:0;margin:0;display:grid;grid-template-columns:repeat(auto-fill,minmax(3.2rem,1fr));gap:.35rem}
.grid li{display:flex;flex-direction:column;align-items:center;padding:.3rem 0;border-radius:.4rem;background:#eceae6}
.grid .glyph{font-size:1.45rem;line-height:1.3}.grid .value{font-size:.75rem;direction:ltr}
.stage1{background:#fde9b8!important}.stage2{background:#b8e0d2!important}.done{background:#2a7f62!important;color:#fff}
.legend{display:flex;flex-wrap:wrap;gap:.5rem;font-size:.85rem}.legend span{padding:.1rem .5rem;border-radius:.3rem}
.chat{list-style:none;padding:0;display:flex;flex-direction:column;gap:.6rem}
.chat li{max-width:85%;padding:.6rem .8rem;border-radius:.8rem;background:#fff;box-shadow:0 1px 2px rgba(0,0,0,.1)}
.chat li.school{align-self:flex-start;background:#e3f1ea}
.chat li.parent{align-self:flex-end}
.chat li.unread{outline:2px solid #e0a800}
.chat p{margin:.2rem 0;white-space:pre-wrap}
.who{font-weight:bold;font-size:.9rem}.meta{font-size:.8rem;color:#6b7280}.state{font-weight:600}
.events{list-style:none;padding:0}
.actions{display:flex;gap:.5rem;align-items:center}.actions form{margin:0}
.pair{display:grid;grid-template-columns:repeat(auto-fit,minmax(9rem,1fr));gap:0 .75rem}
.pair input{min-width:0}
@media (min-width:48em){main{padding:1.5rem 2rem}.event-form{max-width:36rem}}
)css";

// Does nothing on a page without the "progress" section. Otherwise it fetches the JSON named by
// the section's data-source every 15 seconds, and at once when the tab becomes visible again. The
// JSON needs letters, numbers, shapes, puzzles, letter_values and number_values. Grid values are
// matched to cells by position, so both must use the same order; values beyond the last cell are
// skipped. A value of 0 gets "none", 39 "stage1", 40 "stage2" and 100 "done"; 66.666 is shown as
// 66.67%. An answer with an error status changes nothing on the page.
constexpr const char* kProgressScript =
    R"js(// Keeps the bars and grids of a student's page current while it is open.
(() => {
  const section = document.getElementById('progress');
  if (!section) return;
  const kRefreshSeconds = 15;
  const kinds = ['letters', 'numbers', 'shapes', 'puzzles'];
  const stage = (v) => (v >= 100 ? 'done' : v >= 40 ? 'stage2' : v > 0 ? 'stage1' : 'none');
  const percent = (v) => `${Math.round(v * 100) / 100}%`;

  function fillGrid(id, values) {
    const cells = document.getElementById(id).children;
    values.forEach((value, i) => {
      if (!cells[i]) return;
      cells[i].className = stage(value);
      cells[i].querySelector('.value').textContent = String(value);
    });
  }

  function show(data) {
    for (const kind of kinds) {
      const bar = document.getElementById(kind);
      bar.value = data[kind];
      bar.textContent = percent(data[kind]);
      section.querySelector(`[data-for="${kind}"]`).textContent = percent(data[kind]);
    }
    fillGrid('letter-grid', data.letter_values);
    fillGrid('number-grid', data.number_values);
    section.dataset.updated = String(Date.now());
  }

  async function refresh() {
    try {
      const answer = await fetch(section.dataset.source, { credentials: 'same-origin', cache: 'no-store' });
      if (answer.ok) show(await answer.json());
    } catch {
      // Offline for a moment: the page keeps the values it has.
    }
  }

  setInterval(refresh, kRefreshSeconds * 1000);
  document.addEventListener('visibilitychange', () => {
    if (!document.hidden) refresh();
  });
})();
)js";

// Static files may be cached for a while, unlike the pages.
void sendAsset(Call& call, const char* text, const char* type) {
  // These routes do not go through consoleHandler, so the common headers are added here, with one
  // hour of caching in place of the default no-store. After a change to either text, a browser may
  // go on using its old copy for up to that hour.
  addConsoleHeaders(call.response, "public, max-age=3600");
  // The type has to be right: under the nosniff header a browser refuses a stylesheet or script
  // sent with another one.
  call.response.setContent(text, type);
}

}  // namespace

// Neither route asks for a session, since the sign-in page uses the same frame and must load the
// stylesheet before anyone is signed in.
std::vector<Route> consoleAssetRoutes() {
  // renderPage links the stylesheet by this exact path, so the two must change together.
  return {{Method::get, "/school/console.css",
           [](Call& call) { sendAsset(call, kStyleSheet, "text/css; charset=utf-8"); }},
          {Method::get, "/school/progress.js",
           [](Call& call) { sendAsset(call, kProgressScript, "text/javascript; charset=utf-8"); }}};
}

}  // namespace lawh::server
