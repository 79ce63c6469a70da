// One realistic road-weather refresh in Debian's chromium, bundled into a blank
// page with the card's own style sheets, so layout costs what it costs in the program.
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { RefreshRun } from './road-weather-entry';
import { withBundledPage } from './support/bundled-page';

const here = dirname(fileURLToPath(import.meta.url));
await withBundledPage(
  { entry: resolve(here, 'road-weather-entry.ts'), name: 'roadWeather', styles: ['base.css', 'road-weather.css'] },
  async (page, chromiumMajor) => {
    for (const fresh of [false, true]) {
      const run = await page.evaluate(
        (first) => (globalThis as unknown as { runRoadWeatherRefresh: (runs: number, fresh: boolean) => RefreshRun }).runRoadWeatherRefresh(40, first),
        fresh,
      );
      console.log(
        `chromium ${chromiumMajor}, ${fresh ? 'first refresh of a new card' : 'refresh of a shown card'}: ` +
          `${run.stations} stations (${(run.catalogBytes / 1024).toFixed(0)} kB), ${run.records} feed records (${(run.feedBytes / 1024).toFixed(0)} kB): ` +
          `parse, validate, select and render median ${run.medianMs.toFixed(2)} ms (min ${run.minMs.toFixed(2)}, max ${run.maxMs.toFixed(2)}), ` +
          `of which reading ${run.readMedianMs.toFixed(2)} ms, ${run.runs} runs`,
      );
    }
  },
);
