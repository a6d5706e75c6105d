// A static web host for the browser build's site folder, on a free port of 127.0.0.1: files
// compressed as the client accepts (br, then gzip: the build's own copy beside the file where
// there is one, as the README asks of a host, else compressed here), validators for
// revalidation, and a count of the bytes it sent with when. `hide` names files it answers 404
// for, to play a failed download; `plain` sends every file as it is, as a host that ignores
// the compressed copies does.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.json': 'application/json',
  '.txt': 'text/plain; charset=utf-8',
};
// Already-compressed formats are sent as they are, as static hosts do.
const COMPRESSIBLE = new Set(['.html', '.js', '.css', '.wasm', '.data', '.webmanifest', '.json', '.txt']);

// [encoding, the copy's suffix, how to make it when the build left none]
function compressor(acceptEncoding) {
  const accepted = String(acceptEncoding || '');
  if (/\bbr\b/.test(accepted)) {
    return ['br', '.br', (body) => zlib.brotliCompressSync(body, {
      params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 9, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: body.length },
    })];
  }
  if (/\bgzip\b/.test(accepted)) return ['gzip', '.gz', (body) => zlib.gzipSync(body, { level: 9 })];
  return null;
}

async function startSiteServer(root, { hide = [], plain = false } = {}) {
  const compressed = new Map();  // "encoding path mtime" -> compressed body, made once
  const stats = { bytes: 0, requests: [] };
  const hidden = new Set(hide);
  const sockets = new Set();

  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    let name = decodeURIComponent(url.pathname).replace(/^\/+/, '');
    if (name === '' || name.endsWith('/')) name += 'index.html';
    const file = path.resolve(root, name);
    const send = (status, headers, body) => {
      response.writeHead(status, headers);
      response.end(body);
      stats.bytes += body ? body.length : 0;
      stats.requests.push({ name, status, bytes: body ? body.length : 0, at: Date.now() });
    };
    if (!file.startsWith(path.resolve(root) + path.sep) || hidden.has(name) || !fs.existsSync(file) ||
        !fs.statSync(file).isFile()) {
      send(404, { 'Content-Type': 'text/plain' }, Buffer.from('not found'));
      return;
    }
    const stat = fs.statSync(file);
    const tag = `"${stat.size.toString(16)}-${stat.mtimeMs.toString(16)}"`;
    const headers = {
      'Content-Type': TYPES[path.extname(name)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: tag,
      'Last-Modified': stat.mtime.toUTCString(),
      Vary: 'Accept-Encoding',
    };
    if (request.headers['if-none-match'] === tag) {
      send(304, headers, null);
      return;
    }
    let body = fs.readFileSync(file);
    const encoder = !plain && COMPRESSIBLE.has(path.extname(name)) && compressor(request.headers['accept-encoding']);
    if (encoder) {
      const [encoding, suffix, compress] = encoder;
      const key = `${encoding} ${name} ${tag}`;
      // The build's copy, unless the file changed after it was made (a test's edited site).
      const copy = file + suffix;
      const fresh = fs.existsSync(copy) && fs.statSync(copy).mtimeMs >= stat.mtimeMs;
      if (!compressed.has(key)) compressed.set(key, fresh ? fs.readFileSync(copy) : compress(body));
      body = compressed.get(key);
      headers['Content-Encoding'] = encoding;
    }
    headers['Content-Length'] = body.length;
    send(200, headers, request.method === 'HEAD' ? null : body);
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    stats,
    async stop() {
      for (const socket of sockets) socket.destroy();
      await new Promise((resolve) => server.close(resolve));
    },
  };
}

module.exports = { startSiteServer };
