// The game's side of its page, run inside the game's module before it starts.

// The settings folder (SDL's preference path) lives in the browser's IndexedDB: it is read back
// before the game starts and stored again after every write.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('saved-settings');
  FS.syncfs(true, function (error) {
    if (error) console.warn('Vorandel: the saved settings cannot be read', error);
    removeRunDependency('saved-settings');
  });
});

// One store at a time: a write during one is stored by another right after it.
var vorandelStoring = false;
var vorandelStoreAgain = false;
Module.keepFiles = function () {
  if (vorandelStoring) {
    vorandelStoreAgain = true;
    return;
  }
  vorandelStoring = true;
  FS.syncfs(false, function (error) {
    vorandelStoring = false;
    if (error) console.warn('Vorandel: the settings cannot be stored', error);
    if (vorandelStoreAgain) {
      vorandelStoreAgain = false;
      Module.keepFiles();
    }
  });
};

// The clipboard API needs a secure page (https, or this machine); a page opened over the local
// network copies the old way, which the tap that asked for it still allows.
Module.copyText = function (text) {
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(text).catch(function (error) {
      console.warn('Vorandel: the clipboard refused the text', error);
    });
    return 1;
  }
  var field = document.createElement('textarea');
  field.value = text;
  field.setAttribute('readonly', '');
  field.style.position = 'fixed';
  field.style.opacity = '0';
  document.body.appendChild(field);
  field.select();
  var copied = false;
  try {
    copied = document.execCommand('copy');
  } catch (error) {}
  document.body.removeChild(field);
  return copied ? 1 : 0;
};

Module.vibrate = function (ms) {
  return navigator.vibrate && navigator.vibrate(ms) ? 1 : 0;
};

// The phone's share sheet where the browser has one; a player who closes it has chosen so.
Module.shareText = function (text) {
  if (!navigator.share) return 0;
  navigator.share({ text: text }).catch(function (error) {
    if (error && error.name === 'AbortError') return;
    Module.copyText(text);
  });
  return 1;
};

// The screen stays on while the game shows, as a phone game's does. The browser lets the lock go
// whenever the page goes out of sight, so it is asked for again when the page comes back.
var vorandelScreenOn = false;
var vorandelWakeLock = null;
function vorandelLockScreen() {
  if (!vorandelScreenOn || vorandelWakeLock || !navigator.wakeLock || document.hidden) return;
  navigator.wakeLock.request('screen').then(function (lock) {
    vorandelWakeLock = lock;
    lock.addEventListener('release', function () { vorandelWakeLock = null; });
  }).catch(function () {});  // refused (no secure page, low battery): the screen may dim
}
document.addEventListener('visibilitychange', vorandelLockScreen);
Module.keepScreenOn = function (on) {
  vorandelScreenOn = !!on;
  if (on) vorandelLockScreen();
  else if (vorandelWakeLock) vorandelWakeLock.release();
};
