#include "platform/web/browser.h"

#include <emscripten.h>

#include "platform/loop/app.h"

namespace platform::web {
namespace {

void runFrame(void* arg) {
    auto* app = static_cast<App*>(arg);
    app->frame();
    if (app->finished()) emscripten_cancel_main_loop();
}

// The guarded write of the player's folder is the page's own (pre.js), shared with its
// hidden-page handler, so two writes never run at once.
EM_JS(void, syncFolderNow, (), { Module.vmStorage.sync(); });

EM_JS(void, reportFirstMenuFrame, (), {
    if (Module.vmFirstMenuFrameMs !== undefined) return;
    Module.vmFirstMenuFrameMs = performance.now();
    console.log('first main menu frame: ' + Module.vmFirstMenuFrameMs.toFixed(0) + ' ms after the page started loading');
});

}  // namespace

void runOnAnimationFrames(App& app) {
    // 0 frames per second: the browser's animation frame paces the loop (the display's rate).
    emscripten_set_main_loop_arg(runFrame, &app, 0, 1);
    __builtin_unreachable();
}

void syncPlayerFolder() { syncFolderNow(); }

void markFirstMenuFrame() { reportFirstMenuFrame(); }

}  // namespace platform::web
