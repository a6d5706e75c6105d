// The site as ./play.sh --web serves it: tools/web/serve.py on a free port, and with `service` a
// real drift-server behind it on a free loopback port of its own, its board in a scratch SQLite
// file. `stop()` ends both and removes the file.
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { ROOT } = require('./suite');

// The drift-server built beside the game the tests were given (DRIFT_BINARY), else build/'s.
function serverBinary() {
  const game = process.env.DRIFT_BINARY;
  return game ? path.join(path.dirname(game), 'drift-server') : path.join(ROOT, 'build', 'drift-server');
}

// Starts `command` and resolves with the first match of `pattern` in what it prints.
function startAndRead(command, args, pattern, errors = 'inherit') {
  const child = spawn(command, args, { stdio: ['ignore', 'pipe', errors] });
  const found = new Promise((resolve, reject) => {
    let said = '';
    child.stdout.on('data', (chunk) => {
      said += String(chunk);
      const match = pattern.exec(said);
      if (match) resolve(match[0]);
    });
    child.on('exit', (code) => reject(new Error(`${path.basename(command)} exited with ${code}: ${said}`)));
  });
  return { child, found };
}

async function startBoardHost(site, { service = true } = {}) {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'drift-board-'));
  const children = [];
  const args = [site, '0'];
  if (service) {
    const server = startAndRead(serverBinary(),
      ['--db', path.join(scratch, 'board.db'), '--listen', '127.0.0.1', '--port', '0', '--behind-proxy'],
      /http:\/\/127\.0\.0\.1:\d+/);
    children.push(server.child);
    args.push('--service', await server.found);
  }
  // (Its log of every request it served stays out of the tests' output.)
  const siteHost = startAndRead(path.join(ROOT, 'tools', 'web', 'serve.sh'), args, /http:\/\/127\.0\.0\.1:\d+\//, 'ignore');
  children.push(siteHost.child);
  const url = await siteHost.found;
  return {
    url,
    async stop() {
      for (const child of children) {
        if (child.exitCode !== null) continue;
        const ended = new Promise((resolve) => child.once('exit', resolve));
        child.kill();
        await ended;
      }
      fs.rmSync(scratch, { recursive: true, force: true });
    },
  };
}

module.exports = { startBoardHost };
