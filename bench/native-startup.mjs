#!/usr/bin/env node
// Cold start and memory of traced builds, side by side, alternating runs.
//   node bench/native-startup.mjs ROUNDS name=/path/to/binary name=/path/to/binary …
// Each binary must report "frelka-trace load-finished" and "frelka-trace
// first-frame" on standard error. Every run gets a fresh HOME and XDG dirs.
// Memory is taken 1.5 s after the first frame: resident (RSS) and
// proportional (PSS) set sizes summed over the process and its descendants
// (the web view's web and network processes).
import { spawn } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const [roundsText, ...targets] = process.argv.slice(2);
const rounds = Number(roundsText);
const binaries = targets.map((t) => t.split('='));

function descendants(pid) {
  const parents = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch { /* gone */ }
  }
  const all = [pid];
  for (let i = 0; i < all.length; i++) {
    for (const [child, parent] of parents) if (parent === all[i]) all.push(child);
  }
  return all;
}

function memoryKiB(pid) {
  let rss = 0, pss = 0;
  for (const p of descendants(pid)) {
    try {
      const rollup = readFileSync(`/proc/${p}/smaps_rollup`, 'utf8');
      rss += Number(/^Rss:\s+(\d+)/m.exec(rollup)?.[1] ?? 0);
      pss += Number(/^Pss:\s+(\d+)/m.exec(rollup)?.[1] ?? 0);
    } catch { /* gone */ }
  }
  return { rss, pss };
}

function runOnce(binary) {
  return new Promise((resolve, reject) => {
    const home = mkdtempSync(join(tmpdir(), 'frelka-bench-'));
    const env = { ...process.env, HOME: home, XDG_DATA_HOME: join(home, 'data'), XDG_CACHE_HOME: join(home, 'cache'),
      XDG_CONFIG_HOME: join(home, 'config') };
    const start = performance.now();
    const child = spawn(binary, [], { env, stdio: ['ignore', 'ignore', 'pipe'] });
    const result = {};
    const timer = setTimeout(() => child.kill('SIGKILL'), 30_000);
    let buffer = '';
    child.stderr.on('data', (chunk) => {
      buffer += chunk;
      let nl;
      while ((nl = buffer.indexOf('\n')) >= 0) {
        const line = buffer.slice(0, nl);
        buffer = buffer.slice(nl + 1);
        const m = /^frelka-trace (\S+)/.exec(line);
        if (!m || result[m[1]] !== undefined) continue;
        result[m[1]] = performance.now() - start;
        if (m[1] === 'first-frame') {
          setTimeout(() => {
            Object.assign(result, memoryKiB(child.pid));
            child.kill('SIGTERM');
          }, 1500);
        }
      }
    });
    child.once('exit', () => {
      clearTimeout(timer);
      // The web process may still be writing its data for a moment after the
      // program has exited; a leftover scratch directory is no failed run.
      try { rmSync(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 }); } catch { /* left in tmp */ }
      if (result['first-frame'] === undefined || result.rss === undefined) reject(new Error(`${binary}: no trace`));
      else resolve(result);
    });
  });
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const samples = new Map(binaries.map(([name]) => [name, []]));
await runOnce(binaries[0][1]); // warm the file cache once; not counted
for (let i = 0; i < rounds; i++) {
  for (const [name, binary] of binaries) samples.get(name).push(await runOnce(binary));
}
for (const [name, runs] of samples) {
  const pick = (key) => median(runs.map((r) => r[key]));
  console.log(`${name}: load-finished ${pick('load-finished').toFixed(0)} ms, first-frame ${pick('first-frame').toFixed(0)} ms,` +
    ` RSS ${(pick('rss') / 1024).toFixed(1)} MiB, PSS ${(pick('pss') / 1024).toFixed(1)} MiB (median of ${runs.length})`);
}
