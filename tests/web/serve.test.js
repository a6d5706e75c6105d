// tools/web/serve.sh, what ./play.sh --web serves the site with: each file's brotli or gzip copy
// to a client that accepts it, under the file's own type with its Content-Encoding, the file as it
// is to one that does not, nothing outside the site and no folder listings.
'use strict';

const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');
const { after, before, describe, test } = require('node:test');
const { ROOT, siteFolder } = require('./support/suite');

let server;
let url;

function get(address, encodings) {
  return new Promise((resolve, reject) => {
    http.get(address, { headers: encodings ? { 'Accept-Encoding': encodings } : {} }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

const decode = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, undefined: (body) => body };

describe('the local host of ./play.sh --web', () => {
  before(async () => {
    server = spawn(path.join(ROOT, 'tools', 'web', 'serve.sh'), [siteFolder(), '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    url = await new Promise((resolve, reject) => {
      server.stdout.on('data', (line) => {
        const found = /http:\/\/127\.0\.0\.1:\d+\//.exec(String(line));
        if (found) resolve(found[0]);
      });
      server.on('exit', (code) => reject(new Error(`serve.sh exited with ${code}`)));
    });
  });
  after(() => server.kill());

  const cases = [
    { file: 'drift.wasm', accept: 'gzip, deflate, br', encoding: 'br', type: 'application/wasm' },
    { file: 'drift.data', accept: 'gzip', encoding: 'gzip', type: 'application/octet-stream' },
    { file: 'drift.js', accept: undefined, encoding: undefined, type: 'text/javascript' },
    { file: '', accept: 'br', encoding: 'br', type: 'text/html', same: 'index.html' },
    { file: 'icons/icon-48.png', accept: 'br', encoding: undefined, type: 'image/png' },
  ];
  for (const c of cases) {
    test(`sends ${c.file || 'the folder'} ${c.encoding ? `as its ${c.encoding} copy` : 'as it is'} to a client accepting ${c.accept || 'nothing'}`, async () => {
      const response = await get(url + c.file, c.accept);
      assert.equal(response.status, 200);
      assert.equal(response.headers['content-encoding'], c.encoding);
      assert.ok(response.headers['content-type'].startsWith(c.type), response.headers['content-type']);
      assert.match(response.headers.vary || '', /Accept-Encoding/);
      assert.ok(decode[c.encoding](response.body).equals(fs.readFileSync(path.join(siteFolder(), c.same || c.file))));
    });
  }

  test('sends nothing from outside the site, and lists no folder', async () => {
    for (const address of [`${url}../README.md`, `${url}%2e%2e/README.md`, `${url}icons/`]) {
      assert.equal((await get(address, 'br')).status, 404, address);
    }
  });
});
