// The six weathers in headless chromium (Debian's, software rendering) at
// 1280 x 800: the scene page alone, per weather, animation frames (median
// rate, frames over 33 ms), main-thread time per frame (the page's task time
// from the DevTools protocol) and the browser's CPU (whole process tree).
import { fileURLToPath } from 'node:url';
import { createServer } from 'vite';
import { launchChromium } from '../tests/support/ui-server';
import { SCENE_WEATHERS } from '../tests/support/scene-weathers';
import { cpuSeconds, descendants } from './support/process-tree';

const SECONDS = Number(process.env.BENCH_SECONDS ?? 20);
const WEATHERS = (process.env.BENCH_WEATHERS ?? SCENE_WEATHERS.map((entry) => entry.name).join(',')).split(',');

const MEASURE = `new Promise((done) => {
  const intervals = [];
  let first = 0, last = 0;
  function frame(timestamp) {
    if (first === 0) first = timestamp; else intervals.push(timestamp - last);
    last = timestamp;
    if (timestamp - first < ${SECONDS * 1000}) requestAnimationFrame(frame);
    else {
      const sorted = intervals.slice().sort((a, b) => a - b);
      done({ frames: intervals.length, seconds: (last - first) / 1000, median: sorted[sorted.length >> 1],
        over33: intervals.filter((value) => value > 33.4).length,
        profile: document.getElementById('scene').getAttribute('data-graphics-profile'),
        pace: [['.rain-layer', 'rain'], ['.snow-layer', 'snow']].map(([selector, kind]) => { const e = document.querySelector(selector); return e && e.getAttribute('data-' + kind + '-state') === 'visible' ? e.getAttribute('data-' + kind + '-steps-per-second') + ' steps/s ' + (e.getAttribute('data-' + kind + '-bands') === '1' ? 'whole' : 'in ' + e.getAttribute('data-' + kind + '-bands') + ' bands') : null; }).filter(Boolean).join('/') || '—' });
    }
  }
  requestAnimationFrame(frame);
})`;

const root = fileURLToPath(new URL('../tests/browser/pages', import.meta.url));
const server = await createServer({ configFile: false, root, logLevel: 'silent', server: { host: '127.0.0.1', port: 0, hmr: false, watch: null, fs: { allow: [process.cwd()] } } });
await server.listen();
const address = server.httpServer!.address() as { port: number };
const browser = await launchChromium();
try {
  for (const name of WEATHERS) {
    const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Performance.enable');
    await page.goto(`http://127.0.0.1:${address.port}/scene.html?weather=${name}`);
    await page.waitForSelector('html[data-ready="true"]');
    await page.waitForTimeout(4000);
    const task = async () => ((await cdp.send('Performance.getMetrics')).metrics.find((metric) => metric.name === 'TaskDuration')?.value ?? 0);
    const taskBefore = await task();
    const cpuBefore = cpuSeconds(descendants(process.pid));
    const r = (await page.evaluate(MEASURE)) as { frames: number; seconds: number; median: number; over33: number; profile: string; pace: string };
    const cpu = cpuSeconds(descendants(process.pid)) - cpuBefore;
    const mainThread = (await task()) - taskBefore;
    console.log(
      `${name}: median ${(1000 / r.median).toFixed(1)} fps (${(r.frames / r.seconds).toFixed(1)} mean), ${r.over33} of ${r.frames} frames > 33 ms ` +
        `(${((100 * r.over33) / Math.max(1, r.frames)).toFixed(1)} %), main thread ${((1000 * mainThread) / Math.max(1, r.frames)).toFixed(2)} ms per frame, ` +
        `CPU ${((100 * cpu) / r.seconds).toFixed(1)} % of a core; profile ${r.profile}, precipitation ${r.pace}`,
    );
    await page.close();
  }
} finally {
  await browser.close();
  await server.close();
}
