// The game in a phone's browser. The page owns the loop there and the player's files live in
// memory, so some things of the desktop change shape:
//   - frames run on the browser's animation frames instead of a blocking, paced loop, and stop
//     while the page says the game cannot be seen (the phone stands upright, pre.js);
//   - the player's folder is a copy of the browser's persistent storage (IndexedDB), restored
//     before main() runs (pre.js) and written back after every save;
//   - the safe area is what the page measures of the screen's cut-outs (env(safe-area-inset-*));
//   - the phone's back gesture reaches the game as its back key (Escape);
//   - quitting ends in a page that says the game is saved and offers to play again;
//   - a page left is not a game ended: the browser may keep it and show it again (back and
//     forward, a frozen background tab), and the game goes on where it was.
// Audio needs no help: the audio context made when the game opens its audio starts on the
// player's first touch, key or click, as browsers require.
#pragma once

#include "platform/base/geometry.h"

namespace platform {
class App;
}

namespace platform::web {

// Runs `app`'s frames on animation frames until it finishes, then tells the page the game has
// ended. Does not return: main()'s stack, and with it everything main() made, stays alive while
// the page runs the frames.
[[noreturn]] void runOnAnimationFrames(App& app);

// Keeps the game running when the page is left. SDL answers the page's beforeunload by telling
// the app it terminates, and the game quits; but a page left is often only put aside: the
// browser's back/forward cache shows it again as it was, and the game would be found ended. So
// that answer is taken away. Nothing is lost when the page does close: the player's folder is
// written after every save and when the page is hidden. Called once the window is open.
void keepRunningWhenPageLeft();

// Writes the player's folder through to persistent storage. A call while a write is under way
// makes one more write after it, so the last save always reaches the storage.
void syncPlayerFolder();

// Tells the page the first menu frame has been drawn (a console line and a value for tests).
void markFirstMenuFrame();

// What of each edge of the window the screen's cut-outs and rounded corners cover, in window
// pixels, as the page last measured it (none until it has).
struct EdgeInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
};
EdgeInsets safeInsets();

// The window less `insets`: the safe area in pixels, origin bottom left. The whole window when
// the insets leave nothing of it.
PixelRect safeAreaWithin(SizeI window, EdgeInsets insets);

}  // namespace platform::web
