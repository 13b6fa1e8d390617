// The game's side of its page, run inside the game's module before it starts.

// The settings folder (SDL's preference path) lives in the browser's IndexedDB: it is read back
// before the game starts and stored again after every write.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  // Storing copies every file that changed and removes what the folder lacks, but never the
  // settings files, which are merged instead (below).
  var reconcile = IDBFS.reconcile;
  IDBFS.reconcile = function (src, dst, callback) {
    if (dst.type === 'remote') {
      for (var path in vorandelSettings) {
        delete src.entries[path];
        delete dst.entries[path];
      }
    }
    reconcile(src, dst, callback);
  };
  addRunDependency('saved-settings');
  FS.syncfs(true, function (error) {
    if (error) console.warn('Vorandel: the saved settings cannot be read', error);
    removeRunDependency('saved-settings');
  });
});

// The settings file is shared by every tab of the page, so no tab writes its whole copy over the
// others': the game hands over each save's changes (values set, amounts added to counts), and
// they are merged into the stored file in one IndexedDB transaction, which no other tab's can
// come between. The stored file then comes back into the tab's folder, with the changes still on
// their way on top, and the other tabs are told to take it too.
var vorandelSettings = {};  // by path: its header, the changes not yet stored, whether storing
var vorandelSettingsChannel =
  typeof BroadcastChannel === 'function' ? new BroadcastChannel('vorandel-settings') : null;

// The settings text `stored` (bytes) with `changes` made to it, by the game's own rules.
function vorandelMergeSettings(header, stored, changes) {
  var merged = ccall('app_merge_settings', 'number', ['string', 'array', 'number', 'string'],
                     [header, stored, stored.length, changes]);
  var end = merged;
  while (HEAPU8[end]) ++end;
  return HEAPU8.slice(merged, end);
}

// Writes the stored text into the tab's file, where it differs, as a new file renamed over the
// old one, so that the game sees that it changed.
function vorandelTakeSettings(path, stored) {
  var s = vorandelSettings[path];
  var text = s.pending ? vorandelMergeSettings(s.header, stored, s.pending) : stored;
  try {
    var now = FS.analyzePath(path).exists ? FS.readFile(path) : null;
    if (now && now.length === text.length && now.every(function (b, i) { return b === text[i]; }))
      return;
    FS.writeFile(path + '.page', text);
    FS.rename(path + '.page', path);
  } catch (error) {
    console.warn('Vorandel: the stored settings cannot be taken', error);
    return;
  }
  ccall('app_settings_taken', null, ['string'], [path]);
}

// Stores the tab's changes to the settings file `path`, if any, and takes what is stored. One
// at a time: what comes meanwhile is done right after.
function vorandelSyncSettings(path) {
  var s = vorandelSettings[path];
  if (s.busy) {
    s.again = true;
    return;
  }
  s.busy = true;
  s.again = false;
  var sending = s.pending;
  s.pending = '';
  var stored = null;
  function done(error) {
    s.busy = false;
    if (error) {
      s.pending = sending + s.pending;  // stored with the next change
      console.warn('Vorandel: the settings cannot be stored', error);
    } else {
      if (stored) vorandelTakeSettings(path, stored);
      if (sending && vorandelSettingsChannel) vorandelSettingsChannel.postMessage(path);
    }
    if (s.again) vorandelSyncSettings(path);
  }
  IDBFS.getDB('/libsdl', function (error, db) {
    if (error) return done(error);
    try {
      var transaction = db.transaction([IDBFS.DB_STORE_NAME], sending ? 'readwrite' : 'readonly');
      var files = transaction.objectStore(IDBFS.DB_STORE_NAME);
      files.get(path).onsuccess = function (event) {
        var entry = event.target.result;
        if (!sending) {
          stored = entry ? entry.contents : null;
          return;
        }
        stored = vorandelMergeSettings(s.header, entry ? entry.contents : new Uint8Array(0), sending);
        files.put({ timestamp: new Date(), mode: entry ? entry.mode : 33188, contents: stored }, path);
      };
      transaction.oncomplete = function () { done(null); };
      transaction.onabort = function () { done(transaction.error || 'the transaction was aborted'); };
    } catch (error) {
      done(error);
    }
  });
}

Module.shareSettings = function (path, header) {
  if (!vorandelSettings[path]) vorandelSettings[path] = { pending: '', busy: false, again: false };
  vorandelSettings[path].header = header;
};

Module.keepSettingChanges = function (path, changes) {
  var s = vorandelSettings[path];
  if (!s || !changes) return;
  s.pending += changes;
  vorandelSyncSettings(path);
};

// What another tab stored, as soon as it says so, and whenever this tab comes back into sight.
if (vorandelSettingsChannel) {
  vorandelSettingsChannel.onmessage = function (event) {
    if (vorandelSettings[event.data]) vorandelSyncSettings(event.data);
  };
}
document.addEventListener('visibilitychange', function () {
  if (document.hidden) return;
  for (var path in vorandelSettings) vorandelSyncSettings(path);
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
