// Before main, in the page: where the game's files are, the preference folder on IndexedDB, and sound
// that starts at the player's first touch, click or key.

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The assets are preloaded at /assets; the preferences live in /persist/beadrunner.
  ENV.BR_ASSETS = '/assets';
  ENV.XDG_DATA_HOME = '/persist';
  FS.mkdir('/persist');
  FS.mount(IDBFS, {}, '/persist');
  // main waits until what the last visit saved is back in the file system.
  addRunDependency('beadrunner-storage');
  FS.syncfs(true, function (error) {
    if (error) console.warn('beadrunner: the saved preferences could not be read back: ' + error);
    removeRunDependency('beadrunner-storage');
  });
});

// The text of a file of the page's file system, or null (the smoke test reads the preferences).
Module.beadrunnerReadFile = function (path) {
  try {
    return FS.readFile(path, { encoding: 'utf8' });
  } catch (e) {
    return null;
  }
};

// Copies the preference folder out to IndexedDB (the engine calls it after each flush). One copy at a
// time: a request while one runs is served by one more copy after it, so the last write always lands.
(function () {
  var running = false;
  var again = false;
  Module.beadrunnerSyncStorage = function () {
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, function (error) {
      running = false;
      if (error) console.warn('beadrunner: the preferences could not be saved to IndexedDB: ' + error);
      Module.beadrunnerStorageSynced = (Module.beadrunnerStorageSynced || 0) + 1;
      if (again) {
        again = false;
        Module.beadrunnerSyncStorage();
      }
    });
  };
})();

// Browsers keep sound off until the player touches, clicks or types: every audio context made (the
// OpenAL one) is resumed at the first such gesture, and the page is told when sound is on.
(function () {
  var Real = window.AudioContext || window.webkitAudioContext;
  if (!Real) return;
  var made = [];
  function Tracked(options) {
    var context = options === undefined ? new Real() : new Real(options);
    made.push(context);
    return context;
  }
  Tracked.prototype = Real.prototype;
  window.AudioContext = Tracked;
  if (window.webkitAudioContext) window.webkitAudioContext = Tracked;
  Module.beadrunnerAudioContexts = made;
  function resume() {
    made.forEach(function (context) {
      if (context.state !== 'running') context.resume();
    });
  }
  ['pointerdown', 'touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resume, true);
  });
})();
