// The rows of the game's progress file as a page holds it in its file system (under /progress,
// where the store lives in the browser), read with Debian's sqlite3, by key.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

async function storedProgress(game) {
  const bytes = await game.page.evaluate(() => {
    const find = (folder) => {
      for (const name of Module.FS.readdir(folder).filter((entry) => entry !== '.' && entry !== '..')) {
        const full = `${folder}/${name}`;
        if (Module.FS.isDir(Module.FS.stat(full).mode)) {
          const found = find(full);
          if (found) return found;
        } else if (name === 'progress.db') {
          return full;
        }
      }
      return null;
    };
    const file = find('/progress');
    return file ? Array.from(Module.FS.readFile(file)) : null;
  });
  assert.ok(bytes, 'no progress.db under /progress');
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'drift-progress-'));
  try {
    const file = path.join(folder, 'progress.db');
    fs.writeFileSync(file, Buffer.from(bytes));
    const rows = execFileSync('sqlite3', ['-json', file, 'SELECT key, int_value FROM prefs'], { encoding: 'utf8' });
    return Object.fromEntries(JSON.parse(rows || '[]').map((row) => [row.key, row.int_value]));
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// Polls the page's progress until `holds(rows)`; gives the rows then, or the last read at `timeout`.
async function waitForProgress(game, holds, timeout = 60000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const rows = await storedProgress(game);
    if (holds(rows) || Date.now() > deadline) return rows;
    await game.wait(100);
  }
}

module.exports = { storedProgress, waitForProgress };
