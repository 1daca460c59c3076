// Runs before the game's main(). The player's folder (preferences, purchases not yet finished,
// analytics events) lives under /persist, a copy of the browser's IndexedDB: it is restored
// here before main() starts, and written back after every save (platform/web/browser.cpp) and
// when the page is hidden. The rest is the page around the game on a phone: the language, the
// screen's cut-outs, the phone standing upright, the back gesture, full screen, the page coming
// back from the back/forward cache or from a frozen background tab, the end of a game, and the
// offline worker.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.XDG_DATA_HOME = '/persist';
  ENV.XDG_CACHE_HOME = '/persist/cache';
  ENV.VM_ASSETS = '/assets';  // packed into the .data file at build time
  ENV.VM_STARTUP_REPORT = '1';
  // The game's language is the browser's ("pt-BR" reads as Portuguese).
  ENV.LANG = String((navigator.languages && navigator.languages[0]) || navigator.language || 'en');
  FS.mkdir('/persist');
  FS.mount(IDBFS, {}, '/persist');
  // Writing the folder back: one write at a time; a write asked for while one runs follows it,
  // and a failed one is counted and logged. The game's saves and the page being hidden both
  // come here. `lastOk` tells whether the latest write reached the storage (each write writes
  // every file changed since the one before).
  Module.vmStorage = { restored: false, busy: false, again: false, writes: 0, failures: 0, lastOk: true };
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
        s.lastOk = !err;
        if (s.again) {
          s.again = false;
          write();
        } else {
          s.busy = false;
          var waiting = s.waiting || [];
          s.waiting = [];
          waiting.forEach(function (w) { w(s.lastOk); });
        }
      });
    };
    write();
  };
  // Calls `done(reachedStorage)` once a write started now has finished.
  Module.vmStorage.flush = function (done) {
    var s = Module.vmStorage;
    s.waiting = s.waiting || [];
    s.waiting.push(done);
    s.sync();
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
      var text = vmText('refused');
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

// --- the game's sound ----------------------------------------------------------------------------
// SDL calls this when it makes its audio context, but this Emscripten does not provide it.
// Browsers start an audio context suspended until the player touches the page (or clicks, or
// presses a key); the first such gesture starts the game's sound. The page stops the sound while
// the game cannot be seen and starts it again when it can (vmPage below): a context the browser
// suspended meanwhile waits for the next gesture, as at the start.
function autoResumeAudioContext(ctx) {
  var gestures = ['touchend', 'pointerdown', 'mousedown', 'keydown'];
  var resume = function () {
    if (!vmPage.playing()) return;
    if (ctx.state === 'suspended') ctx.resume();
  };
  gestures.forEach(function (g) { document.addEventListener(g, resume, true); });
  vmPage.audio = ctx;
}

var vmPage = {
  audio: null,
  started: false,  // the first menu frame has been drawn
  ended: false,    // the player quit
  paused: false,   // the frames are stopped
  playing: function () { return vmPage.started && !vmPage.ended && !vmPage.paused; },
};

// The page's own work, on the page's thread only (this file runs in the game's worker threads too).
if (typeof document !== 'undefined') {
  // --- the phone upright, the page hidden or frozen: the frames stop and go on where they were ----
  // Taller than wide, the page shows its "turn your phone" screen (shell.html) over the game, and
  // the game waits: no frame runs, so nothing moves that the player could not see. Hidden (another
  // tab, the page left for another one and kept in the browser's back/forward cache, a frozen
  // background tab), it waits too, without its sound; shown again, it goes on where it was.
  vmPage.portrait = window.matchMedia('(orientation: portrait)');
  vmPage.update = function () {
    if (!vmPage.started || vmPage.ended) return;
    var pause = vmPage.portrait.matches || document.visibilityState === 'hidden';
    if (pause !== vmPage.paused) {
      vmPage.paused = pause;
      Module.ccall('vm_set_frames_paused', null, ['number'], [pause ? 1 : 0]);
    }
    var ctx = vmPage.audio;
    if (ctx) {
      if (pause && ctx.state === 'running') ctx.suspend();
      else if (!pause && ctx.state === 'suspended') ctx.resume();
    }
  };
  vmPage.portrait.addEventListener('change', vmPage.update);
  document.addEventListener('visibilitychange', vmPage.update);
  window.addEventListener('pageshow', vmPage.update);
  document.addEventListener('resume', vmPage.update);
  // What brought the page back, for the tests: shown from the back/forward cache, resumed after
  // being frozen.
  vmPage.returns = { fromCache: 0, resumed: 0 };
  window.addEventListener('pageshow', function (e) { if (e.persisted) vmPage.returns.fromCache++; });
  document.addEventListener('resume', function () { vmPage.returns.resumed++; });

  // --- the screen's cut-outs -------------------------------------------------------------------------
  // env(safe-area-inset-*) in CSS pixels (the #vm-safe probe's padding), handed to the game in its
  // window's pixels; again whenever the page changes shape.
  vmPage.safeInsets = function () {
    var probe = document.getElementById('vm-safe');
    var canvas = Module.canvas;
    if (!probe || !canvas || !canvas.clientWidth) return null;
    var css = getComputedStyle(probe);
    var scale = canvas.width / canvas.clientWidth;
    var px = function (v) { return Math.round((parseFloat(v) || 0) * scale); };
    return [px(css.paddingLeft), px(css.paddingTop), px(css.paddingRight), px(css.paddingBottom)];
  };
  vmPage.sendSafeInsets = function () {
    if (!vmPage.started) return;
    var insets = vmPage.safeInsets();
    if (!insets) return;
    var key = insets.join(',');
    if (key === vmPage.lastInsets) return;
    vmPage.lastInsets = key;
    Module.ccall('vm_set_safe_insets', null, ['number', 'number', 'number', 'number'], insets);
  };
  window.addEventListener('resize', function () { requestAnimationFrame(vmPage.sendSafeInsets); });
  // The canvas takes its new size in the game's frame; the insets are measured after it.
  vmPage.insetsWatch = setInterval(function () { vmPage.sendSafeInsets(); }, 500);

  // --- the back gesture --------------------------------------------------------------------------------
  // One page of history of our own stands in front of the game: the phone's back gesture takes
  // it away, and the game hears its back key instead of the page being left (the play screen goes
  // to the menu, the menu asks before the game ends). The page then stands in front again.
  vmPage.guardHistory = function () {
    if (!(history.state && history.state.vorlaMokel)) history.pushState({ vorlaMokel: true }, '');
  };
  // A page shown again from the back/forward cache may stand on its own entry instead of ours.
  window.addEventListener('pageshow', function () { if (vmPage.started && !vmPage.ended) vmPage.guardHistory(); });
  window.addEventListener('popstate', function () {
    if (!vmPage.started || vmPage.ended) return;
    Module.ccall('vm_press_back', null, [], []);
    vmPage.guardHistory();
  });

  // --- full screen and landscape on the first touch ----------------------------------------------------
  // Browsers allow both only in answer to a gesture; where locking the orientation is not allowed
  // (or the page is not full screen), the "turn your phone" screen still asks for it.
  vmPage.fullScreen = function () {
    document.removeEventListener('touchend', vmPage.fullScreen, true);
    var root = document.documentElement;
    if (document.fullscreenElement || !root.requestFullscreen) return;
    vmPage.fullScreenAsked = true;
    root.requestFullscreen({ navigationUI: 'hide' })
      .then(function () {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
      })
      .catch(function (e) { console.debug('Full screen or landscape refused: ' + e.message); });
  };
  document.addEventListener('touchend', vmPage.fullScreen, true);

  // --- the end of a game ---------------------------------------------------------------------------------
  // Quitting ends the frames (browser.cpp); the page writes the player's folder once more and says
  // whether it reached the storage, with a button that starts the game again.
  Module.vmGameEnded = function () {
    vmPage.ended = true;
    if (vmPage.audio && vmPage.audio.state === 'running') vmPage.audio.suspend();
    Module.vmStorage.flush(function (ok) {
      if (!ok) {
        document.getElementById('vm-ended-title').textContent = vmText('notSavedTitle');
        document.getElementById('vm-ended-text').textContent = vmText('notSavedText');
      }
      document.body.classList.add('vm-ended');
      if (document.fullscreenElement && document.exitFullscreen) document.exitFullscreen().catch(function () {});
      Module.vmEndedSaved = ok;
    });
  };

  // --- once the menu is up: the rest of the page's work starts --------------------------------------------
  Module.vmOnFirstMenuFrame = function () {
    vmPage.started = true;
    vmPage.sendSafeInsets();
    vmPage.guardHistory();
    vmPage.update();
    // The offline worker keeps the page's files for the next visits. Registered once the game
    // runs, so the files it keeps come from the browser's cache instead of a second download.
    if ('serviceWorker' in navigator && location.protocol !== 'file:') {
      navigator.serviceWorker.register('sw.js').catch(function (e) { console.error('The offline worker could not start: ' + e.message); });
    }
  };
}
