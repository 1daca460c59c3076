// The game in a phone's browser. The page owns the loop there and the player's files live in
// memory, so two things of the desktop change shape:
//   - frames run on the browser's animation frames instead of a blocking, paced loop;
//   - the player's folder is a copy of the browser's persistent storage (IndexedDB), restored
//     before main() runs (pre.js) and written back after every save.
// Audio needs no help: the audio context made when the game opens its audio starts on the
// player's first touch, key or click, as browsers require.
#pragma once

namespace platform {
class App;
}

namespace platform::web {

// Runs `app`'s frames on animation frames until it finishes. Does not return: main()'s stack,
// and with it everything main() made, stays alive while the page runs the frames.
[[noreturn]] void runOnAnimationFrames(App& app);

// Writes the player's folder through to persistent storage. A call while a write is under way
// makes one more write after it, so the last save always reaches the storage.
void syncPlayerFolder();

// Tells the page the first menu frame has been drawn (a console line and a value for tests).
void markFirstMenuFrame();

}  // namespace platform::web
