// Browser mode's memory over large calls: 50 calls of 20 MB (a write_file of
// 20 MB, then a read_file answering the same 20 MB, a sql.execute binding a
// 20 MB text), one after the other; the host's
// resident memory (VmRSS) before, at its peak and after the calls, plus what
// an unauthenticated 400 MB body costs.
//
//   node bench/server_memory.mjs [vantrel executable] [calls]
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, mkdirSync, readFileSync, rmSync } from 'node:fs';
import net from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { hostCaller } from './support/hostCall.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const exe = process.argv[2] ?? process.env.VANTREL_BIN ?? path.join(root, 'build/src/vantrel');
const calls = Number(process.argv[3] ?? 50);
if (!existsSync(exe)) {
  console.error(`no executable at ${exe} (build first)`);
  process.exit(1);
}

const home = mkdtempSync(path.join(tmpdir(), 'vantrel-bench-'));
mkdirSync(path.join(home, 'Documents'), { recursive: true });
const host = spawn(exe, ['--browser', '--no-open'], {
  env: { PATH: process.env.PATH, HOME: home, XDG_CONFIG_HOME: path.join(home, '.config'), LANG: 'C.UTF-8' },
  stdio: ['ignore', 'pipe', 'inherit'],
});
const url = await new Promise((resolve, reject) => {
  let out = '';
  host.stdout.on('data', (d) => {
    out += d;
    const m = /Vantrel is running at (\S+)/.exec(out);
    if (m) resolve(m[1]);
  });
  host.on('exit', (code) => reject(new Error(`host exited with ${code}`)));
});
const { origin, port, searchParams } = new URL(url);
const token = searchParams.get('token');

const rssMb = () => {
  const line = readFileSync(`/proc/${host.pid}/status`, 'utf8').match(/VmRSS:\s+(\d+)/);
  return Math.round(Number(line[1]) / 1024);
};
const call = hostCaller({ origin, token });

const file = path.join(home, 'large.txt');
const db = `sqlite:${path.join(home, 'bench.db')}`;
const text = 'x'.repeat(20 << 20);
await call('sql.load', { db });
await call('sql.execute', { db, query: 'CREATE TABLE t (body TEXT)' });
await call('write_file', { path: file, contents: text });

let peak = 0;
const sampler = setInterval(() => (peak = Math.max(peak, rssMb())), 20);
const start = rssMb();
const kinds = [
  () => call('write_file', { path: file, contents: text }),
  () => call('read_file', { path: file }),
  () => call('sql.execute', { db, query: 'INSERT INTO t VALUES (?)', values: [text] }),
];
const started = performance.now();
let next = 0;
await Promise.all(
  // One at a time: with several, Node's event loop is busy with one call's
  // 20 MB while another connection waits, and the server drops a connection
  // that sends nothing for its 1 s keep-alive time (the page's calls are small).
  Array.from({ length: 1 }, async () => {
    while (next < calls) {
      const i = next++;
      await kinds[i % kinds.length]();
      if (process.env.BENCH_VERBOSE) console.log(`call ${i} done, resident ${rssMb()} MB`);
    }
  }),
);
const seconds = (performance.now() - started) / 1000;
await new Promise((r) => setTimeout(r, 1000));
clearInterval(sampler);
const after = rssMb();
console.log(
  `${calls} calls of 20 MB in ${seconds.toFixed(1)} s: resident ${start} MB before, peak ${peak} MB, ${after} MB after`,
);

// A body without the token: refused from its headers, never read.
const before403 = rssMb();
const status = await new Promise((resolve) => {
  const socket = net.connect(Number(port), '127.0.0.1', () => {
    socket.write(`POST /ipc HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nContent-Length: ${400 << 20}\r\n\r\n`);
    const chunk = Buffer.alloc(1 << 20, 0x5b);
    let sent = 0;
    const pump = () => {
      while (sent < 400 && socket.write(chunk)) sent++;
      if (sent < 400) socket.once('drain', pump);
    };
    pump();
  });
  let answer = '';
  socket.on('data', (d) => (answer += d));
  socket.on('error', () => resolve(answer.split('\r\n')[0] || 'connection reset'));
  socket.on('close', () => resolve(answer.split('\r\n')[0] || 'closed without an answer'));
});
console.log(`unauthenticated 400 MB body: "${status}", resident ${before403} MB before, ${rssMb()} MB after`);

host.kill('SIGTERM');
await new Promise((r) => host.once('exit', r));
rmSync(home, { recursive: true, force: true });
