// The earthquake card on a swarm day in Debian's chromium, bundled into a blank page.
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { CardRun } from './earthquake-card-entry';
import { withBundledPage } from './support/bundled-page';

const here = dirname(fileURLToPath(import.meta.url));
await withBundledPage({ entry: resolve(here, 'earthquake-card-entry.ts'), name: 'earthquakeCard' }, async (page, chromiumMajor) => {
  for (const count of [3000, 300]) {
    const run = await page.evaluate(
      (n) => (globalThis as unknown as { runEarthquakeCard: (count: number, runs: number) => CardRun }).runEarthquakeCard(n, 30),
      count,
    );
    console.log(
      `chromium ${chromiumMajor}: ${run.events} events (${(run.bodyBytes / 1024).toFixed(0)} kB): ` +
        `parse + render median ${run.medianMs.toFixed(2)} ms (min ${run.minMs.toFixed(2)}, max ${run.maxMs.toFixed(2)}), ` +
        `of which reading ${run.parseMedianMs.toFixed(2)} ms, ${run.runs} runs`,
    );
  }
});
