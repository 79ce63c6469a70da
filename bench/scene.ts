// The animated scene alone at 1280 × 800 in headless chromium: frame rate,
// frame intervals and main-thread time per frame over 10 s, per lighting
// phase. The page is the scene test page, built once with Vite and served
// statically; the frame-rate probe is off so the animated look is what runs.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build, preview } from 'vite';
import { launchChromium } from '../tests/support/ui-server';

const SECONDS = Number(process.env.BENCH_SECONDS ?? 10);
const projectRoot = fileURLToPath(new URL('..', import.meta.url));
const pagesRoot = join(projectRoot, 'tests/browser/pages');

interface Sample {
  frames: number;
  seconds: number;
  worstMilliseconds: number;
  over33: number;
  over17: number;
}

// Counts animation frames in the page; nothing else runs per frame.
const MEASURE = `(seconds) => new Promise((resolve) => {
  const intervals = [];
  let first = 0;
  let last = 0;
  function frame(timestamp) {
    if (first === 0) first = timestamp; else intervals.push(timestamp - last);
    last = timestamp;
    if (timestamp - first < seconds * 1000) requestAnimationFrame(frame);
    else resolve({
      frames: intervals.length,
      seconds: (last - first) / 1000,
      worstMilliseconds: Math.max(...intervals),
      over33: intervals.filter((value) => value > 33.4).length,
      over17: intervals.filter((value) => value > 17.5).length,
    });
  }
  requestAnimationFrame(frame);
})`;

async function main(): Promise<void> {
  const outDir = mkdtempSync(join(tmpdir(), 'frelka-scene-bench-'));
  try {
    await build({
      configFile: false,
      root: pagesRoot,
      logLevel: 'warn',
      build: { outDir, emptyOutDir: true, rollupOptions: { input: join(pagesRoot, 'scene.html') } },
    });
    const server = await preview({ configFile: false, root: outDir, logLevel: 'silent', build: { outDir }, preview: { host: '127.0.0.1', port: 0 } });
    const address = server.httpServer.address() as { port: number };
    const browser = await launchChromium();
    console.log(`headless chromium ${browser.version()}, 1280 × 800, ${SECONDS} s per phase, probe off:`);
    try {
      for (const phase of ['day', 'sunset', 'night']) {
        const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
        await page.goto(`http://127.0.0.1:${address.port}/scene.html?probe=off`);
        await page.waitForSelector('html[data-ready="true"]');
        await page.evaluate((value) => document.getElementById('scene')!.setAttribute('data-lighting-phase-override', value), phase);
        await page.waitForTimeout(5000); // past the 4 s grading ease
        const cdp = await page.context().newCDPSession(page);
        await cdp.send('Performance.enable');
        const metric = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
        const before = await metric();
        const sample = (await page.evaluate(`(${MEASURE})(${SECONDS})`)) as Sample;
        const after = await metric();
        const delta = (name: string) => (after[name] ?? 0) - (before[name] ?? 0);
        const perFrame = (value: number) => value / Math.max(1, sample.frames);
        console.log(
          `  ${phase.padEnd(7)} ${(sample.frames / sample.seconds).toFixed(1)} fps, worst frame ${sample.worstMilliseconds.toFixed(1)} ms, ` +
            `${sample.over33} frames > 33 ms, ${sample.over17} > 17.5 ms; main thread ${(perFrame(delta('TaskDuration')) * 1000).toFixed(2)} ms/frame ` +
            `(script ${(perFrame(delta('ScriptDuration')) * 1000).toFixed(2)}, style ${(perFrame(delta('RecalcStyleDuration')) * 1000).toFixed(2)} ms in ${perFrame(delta('RecalcStyleCount')).toFixed(2)} recalcs, ` +
            `layout ${perFrame(delta('LayoutCount')).toFixed(2)})`,
        );
        await page.close();
      }
    } finally {
      await browser.close();
      await server.close();
    }
  } finally {
    rmSync(outDir, { recursive: true, force: true });
  }
}

await main();
