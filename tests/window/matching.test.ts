// The road matching worker as the program embeds it: loaded from the program's
// scheme as a module worker, its road geometry fetched through the native command.
import { describe, expect, it } from 'vitest';
import { sectionByName } from '../../fixtures/model/roads';
import { useProgramWindow } from '../support/program-window';
import { matchingWorkerPath, RUN_MATCHING_IN_WINDOW, type WindowMatchingRun } from '../support/window-matching';

const NAMES = ['Hvalfjarðargöng - Kjalarnes', 'Holtavörðuheiði', 'Húnaþing', 'Vatnsskarð', 'Öxnadalsheiði'];
const points = NAMES.flatMap((name, i) => [...sectionByName(name).path].reverse().slice(i ? 1 : 0)).map(([longitude, latitude]) => ({ longitude, latitude }));
const ROUTE = {
  id: 'journey-route:reykjavik->akureyri',
  origin: { id: 'reykjavik', name: 'Reykjavík', ...points[0]! },
  destination: { id: 'akureyri', name: 'Akureyri', ...points.at(-1)! },
  via: [],
  geometry: { points },
  totalDistanceMeters: 389_000,
  estimatedDurationSeconds: 17_000,
};

describe('road matching in the program window', () => {
  const program = useProgramWindow();

  it('runs the embedded worker from the program scheme and matches Reykjavík → Akureyri to road 1 in order', async () => {
    await program.session.waitFor("document.readyState === 'complete'");
    const run = await program.session.executeAsync<WindowMatchingRun>(RUN_MATCHING_IN_WINDOW, matchingWorkerPath(), ROUTE);
    expect(run.error).toBeUndefined();
    expect(run.message?.type).toBe('result');
    const result = run.message!.result!;
    expect(result.status).toBe('complete');
    const matched = result.attributions.filter((a) => a.classification === 'matched');
    expect(matched.map((a) => `${a.roadNumber}/${a.roadSection}`)).toEqual(NAMES.map((n) => `1/${sectionByName(n).sectionCode}`));
    const requests = await program.fixture.requests('vegagerdin-road-geometry');
    expect(requests.length).toBe(run.pages);
    expect(requests.every((r) => r.scheme === 'https' && new URLSearchParams(r.query).get('orderByFields') === 'OBJECTID ASC')).toBe(true);
  });
});
