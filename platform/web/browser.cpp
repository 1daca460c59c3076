#include "platform/web/browser.h"

#include <algorithm>
#include <atomic>

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/loop/app.h"

namespace platform::web {
namespace {

// Written by the page's calls and read by the frames, both on the page's main thread; atomic all
// the same, since the worker threads' code may read the safe area too.
std::atomic<int> insetLeft{0}, insetTop{0}, insetRight{0}, insetBottom{0};

// The page is told once the game has ended: it shows its "saved" screen when the last write of
// the player's folder has finished (pre.js).
EM_JS(void, tellPageGameEnded, (), {
    if (Module.vmGameEnded) Module.vmGameEnded();
});

void runFrame(void* arg) {
    auto* app = static_cast<App*>(arg);
    app->frame();
    if (app->finished()) {
        emscripten_cancel_main_loop();
        tellPageGameEnded();
    }
}

// The guarded write of the player's folder is the page's own (pre.js), shared with its
// hidden-page handler, so two writes never run at once.
EM_JS(void, syncFolderNow, (), { Module.vmStorage.sync(); });

EM_JS(void, reportFirstMenuFrame, (), {
    if (Module.vmFirstMenuFrameMs !== undefined) return;
    Module.vmFirstMenuFrameMs = performance.now();
    console.debug('first main menu frame: ' + Module.vmFirstMenuFrameMs.toFixed(0) + ' ms after the page started loading');
    if (Module.vmOnFirstMenuFrame) Module.vmOnFirstMenuFrame();
});

void pushKey(SDL_Keycode key, SDL_Scancode scancode) {
    for (const Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = scancode;
        if (SDL_Window* w = SDL_GetKeyboardFocus()) e.key.windowID = SDL_GetWindowID(w);
        SDL_PushEvent(&e);
    }
}

}  // namespace

void runOnAnimationFrames(App& app) {
    // 0 frames per second: the browser's animation frame paces the loop (the display's rate).
    emscripten_set_main_loop_arg(runFrame, &app, 0, 1);
    __builtin_unreachable();
}

void keepRunningWhenPageLeft() { emscripten_set_beforeunload_callback(nullptr, nullptr); }

void syncPlayerFolder() { syncFolderNow(); }

void markFirstMenuFrame() { reportFirstMenuFrame(); }

EdgeInsets safeInsets() { return {insetLeft.load(), insetTop.load(), insetRight.load(), insetBottom.load()}; }

PixelRect safeAreaWithin(SizeI window, EdgeInsets in) {
    const auto edge = [](int v, int most) { return std::clamp(v, 0, most); };
    const int left = edge(in.left, window.w), right = edge(in.right, window.w);
    const int top = edge(in.top, window.h), bottom = edge(in.bottom, window.h);
    if (left + right >= window.w || top + bottom >= window.h) return {0, 0, window.w, window.h};
    return {left, bottom, window.w - left - right, window.h - top - bottom};
}

}  // namespace platform::web

// --- what the page calls (pre.js) -------------------------------------------------------------

// The cut-outs' insets the page measured, in window pixels.
extern "C" EMSCRIPTEN_KEEPALIVE void vm_set_safe_insets(int left, int top, int right, int bottom) {
    platform::web::insetLeft = left;
    platform::web::insetTop = top;
    platform::web::insetRight = right;
    platform::web::insetBottom = bottom;
}

// The phone's back gesture: the game's back key, as a keyboard's Escape.
extern "C" EMSCRIPTEN_KEEPALIVE void vm_press_back() { platform::web::pushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE); }

// The page cannot be seen (the phone stands upright): the frames stop, and go on where they
// were when it can again.
extern "C" EMSCRIPTEN_KEEPALIVE void vm_set_frames_paused(int paused) {
    if (paused) {
        emscripten_pause_main_loop();
    } else {
        emscripten_resume_main_loop();
    }
}
