// The game's side of the page, run inside the module before the game starts: the saves' file
// system in IndexedDB, its flushing, the page's safe area, audio after the first touch, and the
// hooks the page (and its tests) read the game through.

// The data folder lives in IndexedDB. The game starts only after the last saved copy has been
// read back into memory, so a reload resumes where the player left.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('quarn-saves');
  FS.syncfs(true, function (error) {
    if (error) {
      console.warn('Quarn: the saved game could not be read back: ' + error);
    }
    removeRunDependency('quarn-saves');
  });
});

// Copies the data folder to IndexedDB. The game calls it after every save it writes; one copy
// runs at a time and a call during a copy makes one more follow, so the last write always lands.
var quarnSaves = { busy: false, again: false, copies: 0, landedFrom: -1 };
Module.quarnFlushSaves = function () {
  if (quarnSaves.busy) {
    quarnSaves.again = true;
    return;
  }
  quarnSaves.busy = true;
  var started = performance.now();
  FS.syncfs(false, function (error) {
    quarnSaves.busy = false;
    quarnSaves.copies++;
    if (!error) {
      quarnSaves.landedFrom = started;
    }
    if (error) {
      console.warn('Quarn: the game could not be saved to the browser\'s storage: ' + error);
    }
    if (quarnSaves.again) {
      quarnSaves.again = false;
      Module.quarnFlushSaves();
    }
  });
};
// True when every write has reached IndexedDB.
Module.quarnSavesSettled = function () {
  return !quarnSaves.busy && !quarnSaves.again;
};
// True when everything written before `time` (performance.now()) has reached IndexedDB.
Module.quarnSavedSince = function (time) {
  return quarnSaves.landedFrom >= time;
};

// A phone may kill a hidden tab without a word: the game writes what is dirty and the data
// folder goes to IndexedDB the moment the page is hidden.
function quarnPageHidden() {
  if (Module.calledRun && Module._quarn_page_hidden) {
    Module._quarn_page_hidden();
  }
  Module.quarnFlushSaves();
}
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') {
    quarnPageHidden();
  }
});
window.addEventListener('pagehide', quarnPageHidden);

// The notch and the rounded corners: the insets of the safe area in CSS pixels.
function quarnSendSafeArea() {
  if (!Module.calledRun || !Module._quarn_set_safe_area) {
    return;
  }
  var style = getComputedStyle(document.documentElement);
  var inset = function (name) {
    return parseFloat(style.getPropertyValue(name)) || 0;
  };
  Module._quarn_set_safe_area(inset('--safe-left'), inset('--safe-right'), inset('--safe-top'),
                              inset('--safe-bottom'));
}
window.addEventListener('resize', quarnSendSafeArea);
window.addEventListener('orientationchange', quarnSendSafeArea);
Module.postRun = Module.postRun || [];
Module.postRun.push(quarnSendSafeArea);

// A system gesture (a swipe from the edge, an incoming call) cancels the touch. The game takes a
// cancel as the finger lifting, but SDL also tries to preventDefault() the cancel, which the
// browser refuses with a console error; the canvas gets the same touches as a lifted finger.
window.addEventListener('touchcancel', function (event) {
  if (!event.isTrusted || !event.target || !event.target.dispatchEvent) {
    return;
  }
  event.stopImmediatePropagation();
  event.target.dispatchEvent(new TouchEvent('touchend', {
    bubbles: true, cancelable: true, touches: Array.from(event.touches),
    targetTouches: Array.from(event.targetTouches), changedTouches: Array.from(event.changedTouches),
  }));
}, true);

// Browsers keep audio silent until the player touches the page: resume it on the first touch.
function quarnStartAudio() {
  var audio = Module.SDL2 && Module.SDL2.audioContext;
  if (audio && audio.state === 'suspended') {
    audio.resume();
  }
  if (audio && audio.state !== 'suspended') {
    ['touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
      document.removeEventListener(type, quarnStartAudio, true);
    });
  }
}
['touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
  document.addEventListener(type, quarnStartAudio, true);
});

// How long the game's frames take, measured around each animation-frame call of its loop.
// The first frame's end is kept too, to see how soon the page shows the game after the pack.
var quarnFrames = { count: 0, total: 0, start: 0, runAt: 0, firstFrameAt: 0 };
Module.preRun.push(function () {
  quarnFrames.runAt = performance.now();
});
Module.preMainLoop = function () {
  quarnFrames.start = performance.now();
};
Module.postMainLoop = function () {
  quarnFrames.total += performance.now() - quarnFrames.start;
  quarnFrames.count++;
  if (!quarnFrames.firstFrameAt) {
    quarnFrames.firstFrameAt = performance.now();
  }
};
// Milliseconds from the moment the pack was in and the game began to the end of its first frame.
Module.quarnFirstFrameMs = function () {
  return quarnFrames.firstFrameAt ? quarnFrames.firstFrameAt - quarnFrames.runAt : null;
};
// The mean time of the game's frames in milliseconds since the last call, and how many.
Module.quarnFrameTime = function () {
  var result = { frames: quarnFrames.count, meanMs: quarnFrames.count ? quarnFrames.total / quarnFrames.count : 0 };
  quarnFrames.count = 0;
  quarnFrames.total = 0;
  return result;
};

// The game's state, the same fields as `quarn --dump-state` writes.
Module.quarnState = function () {
  return JSON.parse(UTF8ToString(Module._quarn_state()));
};
// Where the screen, the scene, the safe area, the top bar and the gear are, in pixels.
Module.quarnLayout = function () {
  return JSON.parse(UTF8ToString(Module._quarn_layout()));
};
