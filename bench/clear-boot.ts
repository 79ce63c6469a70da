// Start to "ready" of the clear variant against the classic one: chromium
// page loads of build/clear/dist and build/fixture/dist taken in turn (so
// machine load falls on both alike), and program starts of the two builds in
// the real window under Xvfb.
import { existsSync } from 'node:fs';
import { resolve } from 'node:path';
import { startFixtureServer } from '../fixtures/fixture-server';
import { launchChromium, startUiServer } from '../tests/support/ui-server';
import { sleep, spread, WindowDriver, type WindowSession } from './support/window-run';

const RUNS = Number(process.env.BENCH_RUNS ?? 7);
const VARIANTS = [
  { name: 'classic', dist: resolve('build/fixture/dist'), binary: resolve('build/fixture/native/frelka-desktop') },
  { name: 'clear', dist: resolve('build/clear/dist'), binary: resolve('build/clear/native/frelka-desktop') },
] as const;

const MARK_READY = `
  new MutationObserver(() => {
    const scene = document.getElementById('scene');
    if (scene?.getAttribute('data-boot-state') === 'ready' && !window.__readyAt) window.__readyAt = performance.now();
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-boot-state'] });
`;

const line = (label: string, values: number[]): string => {
  const { median, min, max } = spread(values);
  return `  ${label.padEnd(8)} median ${median.toFixed(0)} ms (min ${min.toFixed(0)}, max ${max.toFixed(0)})`;
};

async function chromium(fixtureOrigin: string): Promise<void> {
  const servers = await Promise.all(VARIANTS.map((variant) => startUiServer({ distDir: variant.dist, upstream: fixtureOrigin })));
  const browser = await launchChromium();
  const times: number[][] = VARIANTS.map(() => []);
  try {
    for (let run = 0; run < RUNS; run += 1) {
      for (const [index, server] of servers.entries()) {
        const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, ignoreHTTPSErrors: true });
        const page = await context.newPage();
        await page.addInitScript(MARK_READY);
        await page.goto(server.url);
        await page.waitForFunction(() => (window as unknown as { __readyAt?: number }).__readyAt, undefined, { timeout: 30_000 });
        times[index]!.push(await page.evaluate(() => (window as unknown as { __readyAt: number }).__readyAt));
        await context.close();
      }
    }
  } finally {
    await browser.close();
    await Promise.all(servers.map((server) => server.close()));
  }
  console.log(`chromium, ${RUNS} cold page loads per variant in turn, navigation start → "ready":`);
  VARIANTS.forEach((variant, index) => console.log(line(variant.name, times[index]!)));
}

async function readyAt(session: WindowSession): Promise<number> {
  for (let poll = 0; poll < 500; poll += 1) {
    const [state, now] = (await session.execute('const s = document.getElementById("scene"); return [s && s.getAttribute("data-boot-state"), performance.now()];')) as [string | null, number];
    if (state === 'ready') return now;
    await sleep(20);
  }
  throw new Error('the window never reached "ready"');
}

async function window(): Promise<void> {
  const missing = VARIANTS.find((variant) => !existsSync(variant.binary));
  if (missing) {
    console.log(`real window: skipped, no program at ${missing.binary}`);
    return;
  }
  const times: number[][] = VARIANTS.map(() => []);
  await WindowDriver.with(async (driver) => {
    for (let run = 0; run < RUNS; run += 1) {
      for (const [index, variant] of VARIANTS.entries()) times[index]!.push(await driver.session(variant.binary, readyAt));
    }
  });
  console.log(`real window (WebKitGTK under Xvfb), ${RUNS} program starts per variant in turn, navigation start → first poll seeing "ready":`);
  VARIANTS.forEach((variant, index) => console.log(line(variant.name, times[index]!)));
}

async function main(): Promise<void> {
  // On the builds' own ports: the programs were built against them.
  const fixture = await startFixtureServer({ httpsPort: Number(process.env.FIXTURE_HTTPS_PORT ?? 18443), httpPort: Number(process.env.FIXTURE_HTTP_PORT ?? 18080) });
  try {
    await chromium(fixture.httpOrigin);
    if (process.env.DISPLAY) await window();
    else console.log('real window: skipped, no display (run through bench/clear-boot.sh)');
  } finally {
    await fixture.close();
  }
}

await main();
