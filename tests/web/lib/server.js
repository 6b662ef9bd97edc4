// Starts scripts/serve-web on a free port of 127.0.0.1 for a site folder;
// resolves with the server process and its base URL. The runner serves the
// built site this way, and a test that cuts the network starts its own.
'use strict';

const { spawn } = require('child_process');
const path = require('path');

const ROOT = path.resolve(__dirname, '../../..');

function startServer(site) {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(ROOT, 'scripts/serve-web'), '--port', '0', site],
      { stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '', err = '';
    const timer = setTimeout(() => { server.kill(); reject(new Error('serve-web did not start within 10 s')); }, 10000);
    server.stdout.on('data', (d) => {
      out += d;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
      if (m) { clearTimeout(timer); resolve({ server, url: m[0] }); }
    });
    server.stderr.on('data', (d) => { err += d; });
    server.on('exit', (code) => { clearTimeout(timer); reject(new Error(`serve-web exited ${code}: ${err.trim()}`)); });
  });
}

module.exports = { startServer };
