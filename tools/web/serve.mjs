// The built site (build/web/site/) served as a real web server would: only
// the files in it, each with its type; the brotli or gzip copy when the
// browser takes it; hashed names cached for good, the rest revalidated by
// their ETag; a strict content-security policy; anything else is 404.
import {createHash} from 'node:crypto';
import {createServer} from 'node:http';
import {readdirSync, readFileSync, statSync} from 'node:fs';
import {extname, join, relative, sep} from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.woff2': 'font/woff2',
  '.ttf': 'font/ttf',
  '.png': 'image/png',
  '.webp': 'image/webp',
  '.txt': 'text/plain; charset=utf-8',
};
// A name with a content hash (name.0123456789abcdef.ext) never changes.
export const HASHED = /\.[0-9a-f]{16}\.[a-z0-9]+$/;
export const POLICY = [
  "default-src 'none'", "script-src 'self' 'wasm-unsafe-eval'", "style-src 'self'",
  "img-src 'self'", "font-src 'self'", "connect-src 'self'", "worker-src 'self'",
  "manifest-src 'self'", "base-uri 'none'", "form-action 'none'", "frame-ancestors 'none'",
].join('; ');
const HEADERS = {
  'Content-Security-Policy': POLICY,
  'X-Content-Type-Options': 'nosniff',
  'Referrer-Policy': 'no-referrer',
  'Cross-Origin-Opener-Policy': 'same-origin',
};

function walk(folder) {
  const found = [];
  for (const entry of readdirSync(folder, {withFileTypes: true})) {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) found.push(...walk(path));
    else if (entry.isFile()) found.push(path);
  }
  return found;
}

function variant(path, encoding) {
  const body = readFileSync(path);
  return {body, encoding, etag: `"${createHash('sha256').update(body).digest('hex').slice(0, 20)}"`};
}

// Site path ("/index.html") -> {type, cache, variants: {br, gzip, identity}}.
export function siteFiles(root) {
  const files = new Map();
  for (const path of walk(root)) {
    if (path.endsWith('.br') || path.endsWith('.gz')) continue;
    const type = TYPES[extname(path)];
    if (!type) continue;
    const name = '/' + relative(root, path).split(sep).join('/');
    const variants = {identity: variant(path, null)};
    for (const [suffix, encoding] of [['.br', 'br'], ['.gz', 'gzip']]) {
      try {
        if (statSync(path + suffix).isFile()) variants[encoding] = variant(path + suffix, encoding);
      } catch {
        // no compressed copy: served as it is
      }
    }
    const cache = HASHED.test(name) ? 'public, max-age=31536000, immutable' : 'no-cache';
    files.set(name, {type, cache, variants});
  }
  return files;
}

function accepted(header) {
  const taken = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...parameters] = part.trim().split(';');
    const q = parameters.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) taken.add(name.trim().toLowerCase());
  }
  return taken;
}

function choose(file, acceptEncoding) {
  const taken = accepted(acceptEncoding);
  for (const encoding of ['br', 'gzip']) {
    if (file.variants[encoding] && (taken.has(encoding) || taken.has('*'))) return file.variants[encoding];
  }
  return file.variants.identity;
}

function refuse(response, status, text) {
  response.writeHead(status, {...HEADERS, 'Content-Type': 'text/plain; charset=utf-8',
    'Cache-Control': 'no-store', 'Content-Length': Buffer.byteLength(text)});
  response.end(text);
}

export function handler(files) {
  return (request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.setHeader('Allow', 'GET, HEAD');
      refuse(response, 405, 'Method not allowed\n');
      return;
    }
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      refuse(response, 400, 'Bad request\n');
      return;
    }
    const file = files.get(path.endsWith('/') ? path + 'index.html' : path);
    if (!file) {
      refuse(response, 404, 'Not found\n');
      return;
    }
    const chosen = choose(file, request.headers['accept-encoding']);
    const headers = {...HEADERS, 'Content-Type': file.type, 'Cache-Control': file.cache,
      'ETag': chosen.etag};
    if (Object.keys(file.variants).length > 1) headers['Vary'] = 'Accept-Encoding';
    if (chosen.encoding) headers['Content-Encoding'] = chosen.encoding;
    const matches = String(request.headers['if-none-match'] || '').split(',').map((t) => t.trim());
    if (matches.includes(chosen.etag)) {
      response.writeHead(304, headers);
      response.end();
      return;
    }
    headers['Content-Length'] = chosen.body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : chosen.body);
  };
}

// Serves the site in `root` on `port` (0: any free one); resolves with the
// server. The files are read once: a new build needs a new server.
export function serve(root, port = 0, host = '127.0.0.1') {
  const server = createServer(handler(siteFiles(root)));
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}
