// Runs inside the game's module (emcc --pre-js). The saved preferences live in "/prefs", a folder
// kept in IndexedDB: it is filled from there before the game starts, and copied back after every
// save of the game (Module.tesselleSyncPrefs, called by the game). A store that cannot be read
// leaves the folder empty, and the game starts from its defaults.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/prefs');
  FS.mount(IDBFS, {}, '/prefs');
  addRunDependency('prefs');
  FS.syncfs(true, function (error) {
    if (error) console.warn('Tesselle: saved progress could not be read (' + error + '); starting afresh');
    removeRunDependency('prefs');
  });
});

(function () {
  var syncing = false;
  var again = false;
  var stored = 0;
  // One copy at a time; a save during a copy starts one more when it ends.
  Module['tesselleSyncPrefs'] = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.warn('Tesselle: progress could not be stored (' + error + ')');
      else stored++;
      if (again) { again = false; Module['tesselleSyncPrefs'](); }
    });
  };
  // How many copies have reached IndexedDB, and whether one is under way.
  Module['tesselleStorage'] = function () { return { stored: stored, busy: syncing || again }; };
})();
