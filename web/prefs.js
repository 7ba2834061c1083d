// Runs inside the game's module (emcc --pre-js): the saved preferences in IndexedDB.
//
// The record is where earlier builds kept it (database "/prefs", store "FILE_DATA", key
// "/prefs/prefs.json", {timestamp: Date, mode, contents: bytes}), so that their saves load and they
// can still read ours. Before the game starts the record is put into the folder "/prefs", which the
// game reads. Every write the game starts (Module.tesselleWritePrefs, called in the frame of the
// change) takes the page's lock, reads the record, has the game merge it with its own values
// (tesselle_prefs_merge: another tab may have saved meanwhile) and writes the result in the same
// transaction; the game hears how it went (tesselle_prefs_written) before it starts the next one.
// A page shown again reads the record, and the game takes up what other tabs saved. What a write
// carries is also kept in localStorage the moment it starts ("tesselle.prefs.pending"): a reload or
// a crash before the transaction commits would lose it from IndexedDB, and the next start merges
// it back in.
//
// Without usable storage (no indexedDB, a refusal, or an open that does not answer within a few
// seconds) the game starts from its defaults and says that progress cannot be kept for now; each
// later write tries again.
(function () {
  var DB = '/prefs', STORE = 'FILE_DATA', KEY = '/prefs/prefs.json', VERSION = 21;
  var JOURNAL = 'tesselle.prefs.pending';
  var OPEN_TIMEOUT_MS = 3000, WRITE_TIMEOUT_MS = 8000;
  var opened = null;  // a promise of the open database
  var stored = 0;     // writes that reached IndexedDB
  var writing = false;
  var written = {};   // keys of the records this page knows to be stored

  function problemOf(error) {
    if (!error) return 'unknown error';
    if (error.name && error.name !== 'Error') return error.message ? error.name + ': ' + error.message : error.name;
    return error.message || String(error);
  }

  // Opens the database (once; again after a failure or a close), failing after OPEN_TIMEOUT_MS.
  function open() {
    if (opened) return opened;
    opened = new Promise(function (resolve, reject) {
      if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('this browser offers no IndexedDB');
      var timer = setTimeout(function () { reject(new Error('IndexedDB did not answer')); }, OPEN_TIMEOUT_MS);
      var request = indexedDB.open(DB, VERSION);
      request.onupgradeneeded = function () {
        var db = request.result;
        if (!db.objectStoreNames.contains(STORE)) db.createObjectStore(STORE).createIndex('timestamp', 'timestamp', { unique: false });
      };
      request.onsuccess = function () {
        clearTimeout(timer);
        var db = request.result;
        db.onversionchange = function () { db.close(); opened = null; };
        db.onclose = function () { opened = null; };
        resolve(db);
      };
      request.onerror = function () { clearTimeout(timer); reject(request.error || new Error('IndexedDB refused')); };
      request.onblocked = function () { clearTimeout(timer); reject(new Error('IndexedDB is blocked by another tab')); };
    });
    opened.catch(function () { opened = null; });
    return opened;
  }

  function textOf(record) {
    if (!record || typeof record !== 'object' || !record.contents) return '';
    try { return new TextDecoder().decode(record.contents); } catch (e) { return ''; }
  }

  function recordOf(text) {
    return { timestamp: new Date(), mode: 33188, contents: new TextEncoder().encode(text) };
  }

  // Runs `work` under the page's lock, held by one tab at a time, where the browser has one.
  function locked(work) {
    if (navigator.locks && navigator.locks.request) return navigator.locks.request('tesselle-prefs', work);
    return work();
  }

  function readRecord(db) {
    return new Promise(function (resolve, reject) {
      var tx = db.transaction(STORE, 'readonly');
      var get = tx.objectStore(STORE).get(KEY);
      tx.oncomplete = function () { resolve(textOf(get.result)); };
      tx.onabort = tx.onerror = function () { reject(tx.error || get.error || new Error('read aborted')); };
    });
  }

  // One write: read, merge, write, in one transaction. Resolves when it is committed.
  function writeOnce(db) {
    return new Promise(function (resolve, reject) {
      var tx = db.transaction(STORE, 'readwrite', { durability: 'strict' });
      var store = tx.objectStore(STORE);
      var get = store.get(KEY);
      get.onsuccess = function () {
        var text = Module.ccall('tesselle_prefs_merge', 'string', ['string'], [textOf(get.result)]);
        if (!text) { tx.abort(); return; }
        store.put(recordOf(text), KEY);
        // Copies of damaged files the game set aside, kept for the player as on the desktop.
        FS.readdir('/prefs').forEach(function (name) {
          var path = '/prefs/' + name;
          if (name.indexOf('prefs.json.damaged-') === 0 && !written[path]) {
            store.put({ timestamp: new Date(), mode: 33188, contents: FS.readFile(path) }, path);
            written[path] = true;
          }
        });
        // No need to wait for the end of this task; an aborted one has ended already.
        if (tx.commit) { try { tx.commit(); } catch (e) { /* onabort reports it */ } }
      };
      tx.oncomplete = function () { resolve(); };
      tx.onabort = function () { reject(tx.error || new Error('the write was aborted')); };
    });
  }

  // What the game asks for in the frame of a change; it starts no other before this one reports.
  // `values` is what it writes before the merge: kept at once in localStorage, which a reload or a
  // crash right now does not lose, as IndexedDB can before the transaction commits. The next start
  // merges it back in.
  Module['tesselleWritePrefs'] = function (values) {
    try { localStorage.setItem(JOURNAL, values); } catch (e) { /* no localStorage: IndexedDB alone */ }
    writing = true;
    var answered = false;
    function answer(ok, problem) {
      if (answered) return;
      answered = true;
      writing = false;
      if (ok) stored++;
      Module.tesselleStorageProblem = ok ? null : problem;
      Module.ccall('tesselle_prefs_written', null, ['number', 'string'], [ok ? 1 : 0, problem]);
    }
    // A write that never ends must not hold every later one.
    var timer = setTimeout(function () { answer(false, 'IndexedDB did not finish the write'); }, WRITE_TIMEOUT_MS);
    Promise.resolve()
      .then(function () { return locked(function () { return open().then(writeOnce); }); })
      .then(function () { clearTimeout(timer); answer(true, ''); },
            function (error) { clearTimeout(timer); opened = null; answer(false, 'IndexedDB: ' + problemOf(error)); });
  };

  // The record again, for a page shown again: the game takes up what other tabs stored.
  Module['tesselleReadPrefs'] = function () {
    open().then(readRecord).then(function (text) {
      if (text) Module.ccall('tesselle_prefs_take_up', null, ['string'], [text]);
    }, function () {});  // the next write says what is wrong
  };

  // How many writes reached IndexedDB, whether one is under way, and whether the storage fails.
  Module['tesselleStorage'] = function () {
    return { stored: stored, busy: writing, problem: Module.tesselleStorageProblem || null };
  };

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    FS.mkdir('/prefs');
    addRunDependency('prefs');
    try {
      var pending = localStorage.getItem(JOURNAL);
      if (pending) FS.writeFile('/prefs/pending.json', pending);
    } catch (e) { /* nothing kept */ }
    var started = false;
    function start() {
      if (started) return;
      started = true;
      removeRunDependency('prefs');
    }
    Promise.resolve()
      .then(open)
      .then(readRecord)
      .then(function (text) {
        if (text) FS.writeFile(KEY, text);
        written[KEY] = true;
      })
      .catch(function (error) {
        Module.tesselleStorageProblem = problemOf(error);
        console.warn('Tesselle: no saved progress can be read or kept for now (' + Module.tesselleStorageProblem + '); starting from the defaults');
      })
      .then(start);
  });

  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'visible' && Module._tesselle_prefs_take_up) Module.tesselleReadPrefs();
  });
})();
