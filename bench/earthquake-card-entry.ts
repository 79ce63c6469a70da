// Bundled for chromium: a swarm day of 3,000 events read and shown on the card,
// timed per run (JSON.parse, the reader and the card's render, then a layout).
import { mergeFragments } from '../ui/core/i18n/dictionaries';
import { LocalizationStore } from '../ui/core/i18n/localization-store';
import { coreMessages } from '../ui/core/i18n/core.i18n';
import { EarthquakePanel } from '../ui/hazards/earthquakes/earthquake-panel';
import { parseEarthquakes } from '../ui/hazards/earthquakes/earthquake-parser';
import { earthquakeMessages } from '../ui/hazards/earthquakes/earthquakes.i18n';
import { swarmBody } from '../fixtures/services/imo-quakes';

export interface CardRun {
  events: number;
  bodyBytes: number;
  runs: number;
  medianMs: number;
  minMs: number;
  maxMs: number;
  parseMedianMs: number;
}

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)]!;
}

function runEarthquakeCard(count: number, runs: number): CardRun {
  const now = Date.now();
  const body = swarmBody(now, count);
  const localization = new LocalizationStore(mergeFragments([coreMessages, earthquakeMessages]));
  const panel = new EarthquakePanel(document, { localization });
  document.body.append(panel.element);
  const total: number[] = [];
  const parse: number[] = [];
  let events = 0;
  for (let run = 0; run < runs + 5; run += 1) {
    const start = performance.now();
    const snapshot = parseEarthquakes(JSON.parse(body), new Date(now), 0);
    const parsed = performance.now();
    panel.render(snapshot);
    // Forces style and layout, so the figure includes what the render costs the page.
    void panel.element.getBoundingClientRect().height;
    const end = performance.now();
    events = snapshot.events.length;
    if (run >= 5) {
      total.push(end - start);
      parse.push(parsed - start);
    }
  }
  return {
    events,
    bodyBytes: body.length,
    runs,
    medianMs: median(total),
    minMs: Math.min(...total),
    maxMs: Math.max(...total),
    parseMedianMs: median(parse),
  };
}

(globalThis as { runEarthquakeCard?: typeof runEarthquakeCard }).runEarthquakeCard = runEarthquakeCard;
