// A static file server on 127.0.0.1 for the built page (build/web): used by
// `scripts/web --serve` and by the browser tests. It serves files below the
// folder, nothing else, with the types a browser needs for WebAssembly.
//
//   node web/serve.mjs FOLDER [PORT]     (PORT 0 or none: any free port)
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain; charset=utf-8',
};

function fileFor(root, url) {
  let relative;
  try {
    relative = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch {
    return null;
  }
  if (relative.endsWith('/')) relative += 'index.html';
  const file = path.resolve(root, '.' + relative);
  return file.startsWith(root + path.sep) ? file : null;
}

function answer(root, request, response) {
  const file = request.method === 'GET' || request.method === 'HEAD' ? fileFor(root, request.url) : null;
  fs.stat(file ?? root, (error, stats) => {
    if (file === null || error || !stats.isFile()) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found\n');
      return;
    }
    response.writeHead(200, {
      'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream',
      'Content-Length': stats.size,
      'Cache-Control': 'no-store',
    });
    if (request.method === 'HEAD') {
      response.end();
    } else {
      fs.createReadStream(file).pipe(response);
    }
  });
}

// Serves `folder` on 127.0.0.1:`port` (0: any free port). Resolves to
// {server, url}; `server.close()` stops it.
export function serve(folder, port = 0) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => answer(root, request, response));
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolve({ server, url: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder, port = '0'] = process.argv.slice(2);
  if (folder === undefined || !fs.existsSync(path.join(folder, 'index.html'))) {
    console.error('usage: node serve.mjs FOLDER [PORT]   (FOLDER holds the built page, index.html)');
    process.exit(2);
  }
  const { url } = await serve(folder, Number(port));
  console.log(`Serving ${folder} at ${url} (Ctrl+C stops)`);
}
