// Runs before the game's main(). The player's folder (preferences, purchases not yet finished,
// analytics events) lives under /persist, a copy of the browser's IndexedDB: it is restored
// here before main() starts, and written back after every save (platform/web/browser.cpp) and
// when the page is hidden.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.XDG_DATA_HOME = '/persist';
  ENV.XDG_CACHE_HOME = '/tmp/cache';
  ENV.VM_ASSETS = '/assets';  // packed into the .data file at build time
  ENV.VM_STARTUP_REPORT = '1';
  FS.mkdir('/persist');
  FS.mount(IDBFS, {}, '/persist');
  // Writing the folder back: one write at a time; a write asked for while one runs follows it,
  // and a failed one is counted and logged. The game's saves and the page being hidden both
  // come here.
  Module.vmStorage = { restored: false, busy: false, again: false, writes: 0, failures: 0 };
  Module.vmStorage.sync = function () {
    var s = Module.vmStorage;
    if (s.busy) {
      s.again = true;
      return;
    }
    s.busy = true;
    var write = function () {
      FS.syncfs(false, function (err) {
        if (err) {
          s.failures++;
          console.error('Saving to the browser storage failed: ' + err);
        } else {
          s.writes++;
        }
        if (s.again) {
          s.again = false;
          write();
        } else {
          s.busy = false;
        }
      });
    };
    write();
  };
  addRunDependency('vm-restore-player-folder');
  var restore = function () {
    FS.syncfs(true, function (err) {
      if (err) console.error('Restoring the saved game from the browser storage failed: ' + err);
      Module.vmStorage.restored = !err;
      removeRunDependency('vm-restore-player-folder');
    });
  };
  // Every tab has its own copy of the player's folder and writes all of it back, so two tabs
  // would overwrite each other's credit: as on the desktop, a second game is refused. The lock
  // is held until the page goes; a page that reloads waits a moment for its old self to let go.
  if (navigator.locks && typeof AbortSignal.timeout === 'function') {
    navigator.locks.request('vorla-mokel-player-folder', { signal: AbortSignal.timeout(3000) }, function () {
      restore();
      return new Promise(function () {});
    }).catch(function () {
      Module.vmRefused = true;
      var text = 'Vorla Mokel is already open in another tab or window. Close it there first: ' +
                 'two games on one saved state would overwrite each other\'s credit.';
      console.error(text);
      var status = document.getElementById('status');
      if (status) { status.style.display = ''; status.textContent = text; }
    });
  } else {
    restore();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && Module.vmStorage.restored) Module.vmStorage.sync();
  });
});

// SDL calls this when it makes its audio context, but this Emscripten does not provide it.
// Browsers start an audio context suspended until the player touches the page (or clicks, or
// presses a key); the first such gesture starts the game's sound.
function autoResumeAudioContext(ctx) {
  var gestures = ['touchend', 'pointerdown', 'mousedown', 'keydown'];
  var resume = function () {
    if (ctx.state === 'suspended') ctx.resume();
    if (ctx.state !== 'suspended') gestures.forEach(function (g) { document.removeEventListener(g, resume, true); });
  };
  gestures.forEach(function (g) { document.addEventListener(g, resume, true); });
}
