// The browser build's lasting storage for the progress file (see progress_storage.h).
//
// IndexedDB's database "drift-progress" holds two things: "files", each file of /progress whole as
// it was last settled, with the number of the last record it sums up; and "changes", each change of
// progress committed since, as a record of its own, numbered in the order IndexedDB took them and
// marked with the visit that made it. Before main() runs, the files are written back into the
// page's memory file system and the records they do not sum up wait for the store to take them in.
//
// Each committed change goes to IndexedDB at once, in a transaction of its own, so a tab closed a
// moment after the game showed a change still keeps it. Only a transaction that completes counts:
// a refused one (the browser's storage full) keeps its records waiting, to go with the next change,
// when the page is hidden or left, and the screen says progress is not kept meanwhile. Another tab's
// (or the installed app's) records are taken in when this page comes back into view or gets the
// focus: the player played there meanwhile, and this page, out of sight or idle, made nothing
// since, so the records come in the order they were made. A browser whose IndexedDB is missing, blocked or silent starts the game all the same, with
// the reason in Module.driftProgressProblem, and the game keeps its progress in memory.
(function () {
  var folder = '/progress';
  var patienceMs = 3000;
  var visit = Date.now().toString(36) + '-' + Math.random().toString(36).slice(2);
  var db = null;
  var lastSeen = 0;  // the highest record number this page has read
  var waiting = [];  // this visit's records not yet in IndexedDB, nor on their way
  var arrived = [];  // other visits' records, for the store to take in
  var refused = false;

  function reason(error) {
    if (!error) return 'IndexedDB gave no reason';
    var message = error.message || String(error);
    return 'IndexedDB: ' + (error.name && error.name !== message ? error.name + ': ' : '') + message;
  }

  function refuse(error) {
    Module['driftProgressProblem'] = reason(error);
    refused = true;
    Module['_drift_progress_not_kept']();
  }

  // What earlier versions of the game kept through emscripten's IDBFS (a database named after the
  // folder, one entry per path), read once so that nothing a player had is lost. Never made when
  // it is not there.
  function readEarlierCopy(done) {
    var request = indexedDB.open(folder);
    request.onupgradeneeded = function () { request.transaction.abort(); };
    request.onerror = function () { done([]); };
    request.onsuccess = function () {
      var earlier = request.result;
      var files = [];
      if (!earlier.objectStoreNames.contains('FILE_DATA')) {
        earlier.close();
        return done(files);
      }
      var tx = earlier.transaction('FILE_DATA', 'readonly');
      tx.objectStore('FILE_DATA').openCursor().onsuccess = function (event) {
        var cursor = event.target.result;
        if (!cursor) return;
        if (cursor.value && cursor.value.contents) files.push({ path: String(cursor.key), bytes: cursor.value.contents });
        cursor.continue();
      };
      tx.oncomplete = function () { earlier.close(); done(files); };
      tx.onabort = function () { earlier.close(); done([]); };
    };
  }

  function readKept(done) {
    var tx = db.transaction(['files', 'changes'], 'readonly');
    var files = [];
    var changes = [];
    tx.objectStore('files').openCursor().onsuccess = function (event) {
      var cursor = event.target.result;
      if (!cursor) return;
      files.push(cursor.value);
      cursor.continue();
    };
    tx.objectStore('changes').openCursor().onsuccess = function (event) {
      var cursor = event.target.result;
      if (!cursor) return;
      changes.push({ number: cursor.key, record: cursor.value });
      cursor.continue();
    };
    tx.oncomplete = function () { done(null, files, changes); };
    tx.onabort = function () { done(tx.error || new Error('reading was refused')); };
  }

  function writeFiles(files) {
    files.forEach(function (file) {
      FS.mkdirTree(file.path.slice(0, file.path.lastIndexOf('/')) || '/');
      FS.writeFile(file.path, new Uint8Array(file.bytes));
    });
  }

  function takeKept(files, changes) {
    var through = 0;
    files.forEach(function (file) { through = Math.max(through, file.through || 0); });
    changes.forEach(function (change) {
      lastSeen = Math.max(lastSeen, change.number);
      if (change.number > through) arrived.push(change.record);
    });
    writeFiles(files);
  }

  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    ENV['XDG_DATA_HOME'] = folder;
    var started = false;
    function start(problem) {
      if (started) return;
      started = true;
      if (problem) {
        Module['driftProgressProblem'] = String(problem);
        if (db) db.close();
        db = null;
      }
      removeRunDependency('drift-progress');
    }
    addRunDependency('drift-progress');
    try {
      if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('this browser has no IndexedDB');
      FS.mkdir(folder);
      var request = indexedDB.open('drift-progress', 1);
      request.onupgradeneeded = function () {
        request.result.createObjectStore('files', { keyPath: 'path' });
        request.result.createObjectStore('changes', { autoIncrement: true });
      };
      request.onerror = function () { start(reason(request.error)); };
      request.onsuccess = function () {
        db = request.result;
        db.onclose = function () { db = null; };
        readKept(function (error, files, changes) {
          if (error) return start(reason(error));
          if (files.length || changes.length) {
            takeKept(files, changes);
            return start();
          }
          readEarlierCopy(function (earlier) {
            writeFiles(earlier);
            start();
          });
        });
      };
    } catch (error) {
      start(error.message || error);
    }
    setTimeout(function () { start('IndexedDB did not answer'); }, patienceMs);
  });

  // Everything waiting goes in one transaction; only its completion takes it off the list.
  function flush() {
    if (!db || waiting.length === 0) return;
    var batch = waiting;
    waiting = [];
    var tx;
    try {
      tx = db.transaction('changes', 'readwrite');
      var changes = tx.objectStore('changes');
      batch.forEach(function (record) { changes.add(record); });
    } catch (error) {
      waiting = batch.concat(waiting);
      return refuse(error);
    }
    tx.oncomplete = function () {
      if (refused && waiting.length === 0) {
        refused = false;
        Module['_drift_progress_kept_again']();
      }
    };
    tx.onabort = function () {
      waiting = batch.concat(waiting);
      refuse(tx.error);
    };
    if (tx.commit) tx.commit();
  }

  Module['driftKeepChanges'] = function (text) {
    JSON.parse(text).forEach(function (record) {
      record.visit = visit;
      waiting.push(record);
    });
    flush();
  };

  // The file as it is now sums up every record read so far (the store has just taken them in):
  // kept whole, it replaces them, unless another tab kept a later file meanwhile.
  Module['driftSettle'] = function (path) {
    if (!db) return;
    var through = lastSeen;
    var bytes = FS.readFile(path);
    try {
      var tx = db.transaction(['files', 'changes'], 'readwrite');
      var files = tx.objectStore('files');
      files.get(path).onsuccess = function (event) {
        var held = event.target.result;
        if (held && held.through >= through) return;
        files.put({ path: path, bytes: bytes, through: through });
        tx.objectStore('changes').delete(IDBKeyRange.upperBound(through));
      };
    } catch (error) {
      // The records stay, and sum up the same.
    }
  };

  // Another tab's records since the last look, for the store.
  function pull() {
    if (!db) return;
    try {
      var request = db.transaction('changes', 'readonly').objectStore('changes')
        .openCursor(IDBKeyRange.lowerBound(lastSeen, true));
      request.onsuccess = function () {
        var cursor = request.result;
        if (!cursor) return;
        lastSeen = Math.max(lastSeen, cursor.key);
        if (cursor.value.visit !== visit) arrived.push(cursor.value);
        cursor.continue();
      };
    } catch (error) {
      // Read again at the next look.
    }
  }

  Module['driftTakeArrived'] = function () {
    if (arrived.length === 0) return '';
    var text = JSON.stringify(arrived);
    arrived = [];
    return text;
  };

  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') flush();
    else pull();
  });
  window.addEventListener('pagehide', flush);
  window.addEventListener('pageshow', pull);
  window.addEventListener('focus', pull);
})();
