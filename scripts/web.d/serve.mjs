// `scripts/web serve [--port N]`: serves the built site (build-web/site/) on 127.0.0.1, with the right
// content types and compression, and is the deployment's one server-side piece: /print-service/... is
// forwarded to the print partner's service at CUBEHARBOR_PRINT_SERVICE with the partner's key from
// CUBEHARBOR_PRINT_KEY added here. The page cannot hold that key, and the partner's service answers no
// other origin; so the page talks only to this same-origin path and the key never reaches it.
//
//   node serve.mjs --site DIR [--port N]      (--port 0 takes any free port; the address is printed)
import fs from 'node:fs';
import http from 'node:http';
import https from 'node:https';
import path from 'node:path';
import zlib from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.json': 'application/json',
};
const compressible = new Set(['.html', '.js', '.wasm', '.data', '.webmanifest', '.json']);
const forwardPrefix = '/print-service/';

function usage(message) {
  console.error(`scripts/web serve: ${message}\nusage: bash scripts/web serve [--port N]`);
  process.exit(2);
}

function parseArguments(args) {
  const options = {port: 8080, site: null};
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--port' && i + 1 < args.length) {
      const port = Number(args[++i]);
      if (!Number.isInteger(port) || port < 0 || port > 65535) usage(`--port wants 0 to 65535, not "${args[i]}"`);
      options.port = port;
    } else if (args[i] === '--site' && i + 1 < args.length) {
      options.site = path.resolve(args[++i]);
    } else {
      usage(`unknown argument "${args[i]}"`);
    }
  }
  if (!options.site || !fs.existsSync(path.join(options.site, 'index.html'))) {
    usage('no site to serve: build it first with `bash scripts/web`');
  }
  return options;
}

// The partner's address as the forwarding uses it; https, or plain http to a loopback host only, so the
// key never crosses a network in clear (the same rule as the desktop's print client).
function printService() {
  const address = process.env.CUBEHARBOR_PRINT_SERVICE;
  if (!address) return null;
  const url = new URL(address);
  const loopback = ['localhost', '[::1]'].includes(url.hostname) || /^127\.\d+\.\d+\.\d+$/.test(url.hostname);
  if (url.protocol !== 'https:' && !(url.protocol === 'http:' && loopback)) {
    throw new Error(`CUBEHARBOR_PRINT_SERVICE "${address}" must use https (plain http only for a loopback host)`);
  }
  return url;
}

// Compressed once per file and encoding, then kept.
const compressedCache = new Map();
function compressed(file, encoding) {
  const key = `${file}\0${encoding}`;
  const stat = fs.statSync(file);
  const kept = compressedCache.get(key);
  if (kept && kept.mtimeMs === stat.mtimeMs) return kept.bytes;
  const bytes = fs.readFileSync(file);
  const out = encoding === 'br' ?
    zlib.brotliCompressSync(bytes, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 9,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length}}) :
    zlib.gzipSync(bytes, {level: 9});
  compressedCache.set(key, {mtimeMs: stat.mtimeMs, bytes: out});
  return out;
}

function serveFile(site, request, response) {
  let pathname;
  try {
    pathname = decodeURIComponent(new URL(request.url, 'http://x').pathname);
  } catch {
    response.writeHead(400).end('Bad request');
    return;
  }
  if (pathname.endsWith('/')) pathname += 'index.html';
  // Only files inside the site: the resolved path must stay under its folder.
  const file = path.resolve(site, '.' + pathname);
  if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    response.writeHead(404, {'Content-Type': 'text/plain'}).end('Not found');
    return;
  }
  const extension = path.extname(file);
  const headers = {'Content-Type': types[extension] || 'application/octet-stream', 'Cache-Control': 'no-cache',
    'X-Content-Type-Options': 'nosniff'};
  if (path.basename(file) === 'sw.js') headers['Service-Worker-Allowed'] = '/';
  const accepted = String(request.headers['accept-encoding'] || '');
  const encoding = !compressible.has(extension) ? null : /\bbr\b/.test(accepted) ? 'br' :
    /\bgzip\b/.test(accepted) ? 'gzip' : null;
  let body;
  if (encoding) {
    body = compressed(file, encoding);
    headers['Content-Encoding'] = encoding;
    headers['Vary'] = 'Accept-Encoding';
  } else {
    body = fs.readFileSync(file);
  }
  headers['Content-Length'] = body.length;
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : body);
}

function forward(target, request, response) {
  if (!target) {
    response.writeHead(503, {'Content-Type': 'text/plain'}).end('No print service: set CUBEHARBOR_PRINT_SERVICE');
    return;
  }
  const key = process.env.CUBEHARBOR_PRINT_KEY || '';
  const rest = request.url.slice(forwardPrefix.length - 1);  // keeps the leading '/'
  const url = new URL(rest, target);
  const headers = {...request.headers};
  delete headers.host;
  delete headers.cookie;
  delete headers.origin;
  delete headers.referer;
  // Whatever the page sent, the service gets our key and only ours.
  headers.authorization = `ApiKey ${key}`;
  const client = url.protocol === 'https:' ? https : http;
  const upstream = client.request(url, {method: request.method, headers, timeout: 120000}, (answer) => {
    const back = {...answer.headers};
    delete back['set-cookie'];
    response.writeHead(answer.statusCode || 502, back);
    answer.pipe(response);
  });
  upstream.on('timeout', () => upstream.destroy(new Error('timed out')));
  upstream.on('error', (error) => {
    if (!response.headersSent) response.writeHead(502, {'Content-Type': 'text/plain'});
    response.end(`The print service could not be reached: ${error.message}`);
  });
  request.pipe(upstream);
}

const options = parseArguments(process.argv.slice(2));
let target;
try {
  target = printService();
} catch (error) {
  usage(error.message);
}
const server = http.createServer((request, response) => {
  if (request.url.startsWith(forwardPrefix)) forward(target, request, response);
  else if (request.method === 'GET' || request.method === 'HEAD') serveFile(options.site, request, response);
  else response.writeHead(405, {'Allow': 'GET, HEAD'}).end();
});
server.listen(options.port, '127.0.0.1', () => {
  const {port} = server.address();
  console.log(`Serving ${options.site} at http://127.0.0.1:${port}/` +
    (target ? ` (print orders forwarded to ${target.origin})` : ''));
});
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => server.close(() => process.exit(0)));
