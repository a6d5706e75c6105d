// The browser build's lasting storage for the progress file (see progress_storage.h): emscripten's
// IndexedDB file system at /progress, where the store's default path leads (XDG_DATA_HOME). It is
// read in before main() runs; a browser whose IndexedDB is missing, blocked or silent starts the
// game all the same, with the reason in Module.driftProgressProblem, and the game keeps its
// progress in memory for this visit.
(function () {
  var folder = '/progress';
  var patienceMs = 3000;

  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    ENV['XDG_DATA_HOME'] = folder;
    var started = false;
    function start(problem) {
      if (started) return;
      started = true;
      if (problem) Module['driftProgressProblem'] = String(problem);
      removeRunDependency('drift-progress');
    }
    addRunDependency('drift-progress');
    try {
      if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('this browser has no IndexedDB');
      FS.mkdir(folder);
      FS.mount(IDBFS, {}, folder);
      FS.syncfs(true, function (error) {
        start(error && 'IndexedDB: ' + (error.message || error));
      });
    } catch (error) {
      start(error.message || error);
    }
    setTimeout(function () { start('IndexedDB did not answer'); }, patienceMs);
  });

  // One copy at a time; changes made during a copy are taken by one more copy after it.
  var copying = false;
  var changedSince = false;
  Module['driftKeepProgress'] = function () {
    if (copying) {
      changedSince = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) {
        Module['driftProgressProblem'] = 'IndexedDB: ' + (error.message || error);
        Module['_drift_progress_not_kept']();
        return;
      }
      if (changedSince) {
        changedSince = false;
        Module['driftKeepProgress']();
      }
    });
  };
})();
