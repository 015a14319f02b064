#pragma once

// A tablet's on-screen keyboard for the browser build: the page shows it only for a focused DOM text
// field, and it types through `input` events, which SDL's browser backend never reads. While the app
// takes text, the page focuses a hidden field and hands its text here as SDL text input
// (page.js: Module.lawhSoftKeyboard).

namespace lawh {

// Focuses (shown) or blurs (hidden) the page's hidden text field.
void showSoftKeyboard(bool shown);

}  // namespace lawh
