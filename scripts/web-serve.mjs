#!/usr/bin/env node
// Serves the browser build on this machine only, compressed as a web server would send it.
//   node scripts/web-serve.mjs [folder (build/web)] [port (8080; 0 picks a free one)]
// Prints "web: serving FOLDER at http://127.0.0.1:PORT/" once it listens; with
// DW_WEB_SERVE_LOG=1 also "sent STATUS BYTES PATH" for every answer (the figures count them).
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const root = resolve(process.argv[2] || 'build/web');
const port = Number(process.argv[3] ?? 8080);
const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};
const COMPRESSED = new Set(['.html', '.js', '.wasm', '.data', '.webmanifest', '.json']);
const packed = new Map();  // path -> gzip bytes, made once per file
const logging = process.env.DW_WEB_SERVE_LOG === '1';
const sent = (status, bytes, path) => { if (logging) console.log(`sent ${status} ${bytes} ${path}`); };

const server = createServer(async (req, res) => {
  const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
  if (file !== root && !file.startsWith(root + sep)) {
    res.writeHead(403).end();
    return;
  }
  let body, etag;
  try {
    const st = await stat(file);
    // Each file is checked again on every load (no-cache) and answered "not modified" while it
    // is the same, so the service worker's copy costs no second download.
    etag = `"${st.size.toString(16)}-${Math.floor(st.mtimeMs).toString(16)}"`;
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, { ETag: etag, 'Cache-Control': 'no-cache', Vary: 'Accept-Encoding' }).end();
      sent(304, 0, path);
      return;
    }
    body = await readFile(file);
  } catch {
    res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    return;
  }
  const ext = extname(file);
  const headers = { 'Content-Type': TYPES[ext] || 'application/octet-stream',
                    'Cache-Control': 'no-cache', ETag: etag, Vary: 'Accept-Encoding' };
  if (COMPRESSED.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
    const key = file + ':' + body.length;
    if (!packed.has(key)) packed.set(key, gzipSync(body, { level: 9 }));
    body = packed.get(key);
    headers['Content-Encoding'] = 'gzip';
  }
  headers['Content-Length'] = body.length;
  res.writeHead(200, headers);
  res.end(req.method === 'HEAD' ? undefined : body);
  sent(200, body.length, path);
});
server.listen(port, '127.0.0.1', () => {
  console.log(`web: serving ${root} at http://127.0.0.1:${server.address().port}/`);
});
