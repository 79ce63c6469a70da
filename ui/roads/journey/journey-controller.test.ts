import { afterEach, describe, expect, it, vi } from 'vitest';
import { localization } from '../../core/i18n';
import { units } from '../../core/units';
import { JourneyPlanner } from './journey-planner';
import type { JourneyProviders, JourneyResult, Place, RoutingOutcome } from './model';
import { createDemoProviderSet } from './provider-sets';

const panelOf = (planner: JourneyPlanner) => planner.panel.element;
const text = (planner: JourneyPlanner, selector: string) => panelOf(planner).querySelector(selector)!.textContent;

async function pick(planner: JourneyPlanner, slot: 'origin' | 'via' | 'destination', query: string, id: string): Promise<void> {
  await planner.controller.onQueryChange(slot, query);
  planner.controller.onSelectSuggestion(slot, id);
}

let planners: JourneyPlanner[] = [];
function start(providers?: JourneyProviders): JourneyPlanner {
  const planner = new JourneyPlanner('demo', { providers: providers ?? createDemoProviderSet(), search: '' });
  planner.start();
  planners.push(planner);
  return planner;
}

afterEach(() => {
  for (const planner of planners) planner.stop();
  planners = [];
  vi.useRealTimers();
});

describe('the journey planner in demo mode', () => {
  it('lists Akureyri for "Akur"; a cleared field is idle again and submit is disabled', async () => {
    const planner = start();
    const submit = panelOf(planner).querySelector<HTMLButtonElement>('[data-journey-submit]')!;
    await planner.controller.onQueryChange('origin', 'Akur');
    expect([...panelOf(planner).querySelectorAll('[data-journey-suggestions="origin"] [data-journey-suggestion]')].map((e) => e.textContent)).toEqual(['Akureyri']);
    await planner.controller.onQueryChange('origin', '');
    expect(panelOf(planner).querySelector('#journey-origin-input')!.getAttribute('data-journey-input-status')).toBe('idle');
    expect(submit.disabled).toBe(true);
  });

  it('keeps a typed but unselected stopover pending, and an empty one does not', async () => {
    const planner = start();
    const submit = panelOf(planner).querySelector<HTMLButtonElement>('[data-journey-submit]')!;
    await pick(planner, 'origin', 'Reykjavík', 'reykjavik');
    await pick(planner, 'destination', 'Akur', 'akureyri');
    expect(submit.disabled).toBe(false);
    await planner.controller.onQueryChange('via', 'Ísa');
    expect(submit.disabled).toBe(true);
    await planner.controller.onQueryChange('via', '  ');
    expect(submit.disabled).toBe(false);
  });

  it('routes Reykjavík → Akureyri after 400 ms with its checkpoints, 386 km and 5 klst. 30 mín.', async () => {
    vi.useFakeTimers();
    const planner = start();
    const results: JourneyResult[] = [];
    planner.subscribe((r) => results.push(r));
    await pick(planner, 'origin', 'Reykjavík', 'reykjavik');
    await pick(planner, 'destination', 'Akur', 'akureyri');
    const run = planner.controller.onSubmit();
    expect(panelOf(planner).dataset.journeyState).toBe('loading');
    await vi.advanceTimersByTimeAsync(399);
    expect(panelOf(planner).dataset.journeyState).toBe('loading');
    await vi.advanceTimersByTimeAsync(1);
    await run;
    expect(panelOf(planner).dataset.journeyState).toBe('success');
    const result = results[0]!;
    expect(result.route).toMatchObject({ id: 'journey-route:reykjavik->akureyri', totalDistanceMeters: 386_000, estimatedDurationSeconds: 19_800 });
    expect(result.checkpoints.map((c) => c.name)).toEqual(['Reykjavík', 'Borgarnes', 'Bifröst', 'Blönduós', 'Akureyri']);
    expect(result.roadConditionsAvailability).toBe('available');
    expect(result.routeQualityAvailability).toBe('unavailable');
    expect(text(planner, '[data-journey-heading]')).toBe('Reykjavík → Akureyri');
    expect(text(planner, '[data-journey-total-distance]')).toBe('386 km');
    expect(text(planner, '[data-journey-duration]')).toBe('5 klst. 30 mín.');
    localization.setLanguage('en');
    expect(text(planner, '[data-journey-duration]')).toBe('5 hr 30 min');
    localization.setLanguage('is');
    units.setDistanceUnit('miles');
    expect(text(planner, '[data-journey-total-distance]')).toBe('240 mi');
    units.setDistanceUnit('kilometers');
  });

  it.each([
    ['reykjavik', 'Reykjavík', 'egilsstadir', 'Egils', 'provider-failure', 'Ferðaþjónusta svaraði ekki. Reyndu aftur.', 'Demo routing service is unavailable for this pair.'],
    ['akureyri', 'Akur', 'reykjavik', 'Reykjavík', 'route-not-found', 'Engin ferð fannst milli valinna staða.', "No fixture route exists from 'akureyri' to 'reykjavik'."],
  ])('from %s to %s shows its failure', async (from, fromQuery, to, toQuery, state, message, detail) => {
    vi.useFakeTimers();
    const planner = start();
    await pick(planner, 'origin', fromQuery, from);
    await pick(planner, 'destination', toQuery, to);
    const run = planner.controller.onSubmit();
    await vi.advanceTimersByTimeAsync(400);
    await run;
    expect(panelOf(planner).dataset.journeyState).toBe(state);
    expect(text(planner, '[data-journey-message]')).toBe(message);
    expect(text(planner, '[data-journey-message-detail]')).toBe(detail);
    expect(panelOf(planner).querySelector<HTMLElement>('[data-journey-result]')!.hidden).toBe(true);
  });

  it('refuses the same place as origin and destination', async () => {
    const planner = start();
    await pick(planner, 'origin', 'Akur', 'akureyri');
    await pick(planner, 'destination', 'Akur', 'akureyri');
    await planner.controller.onSubmit();
    expect(panelOf(planner).dataset.journeyState).toBe('invalid');
    expect(text(planner, '[data-journey-message]')).toBe(
      "Origin and destination resolve to the same canonical place ('akureyri') — a route would be structurally invalid.",
    );
  });

  it('cancels during the 400 ms delay', async () => {
    vi.useFakeTimers();
    const planner = start();
    await pick(planner, 'origin', 'Reykjavík', 'reykjavik');
    await pick(planner, 'destination', 'Akur', 'akureyri');
    const run = planner.controller.onSubmit();
    await vi.advanceTimersByTimeAsync(200);
    panelOf(planner).querySelector<HTMLButtonElement>('[data-journey-cancel]')!.click();
    await run;
    expect(panelOf(planner).dataset.journeyState).toBe('aborted');
    expect(text(planner, '[data-journey-message-detail]')).toBe('Journey route request was cancelled.');
    expect(panelOf(planner).querySelector<HTMLElement>('[data-journey-cancel]')!.hidden).toBe(true);
  });
});

function deferred<T>() {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((r) => { resolve = r; });
  return { promise, resolve };
}

describe('journey supersession and cancel at every stage', () => {
  const demo = createDemoProviderSet({});
  const fixed: RoutingOutcome = { ok: true, points: [{ latitude: 64.1466, longitude: -21.9426 }, { latitude: 65.6885, longitude: -18.1262 }], totalDistanceMeters: 386_000, estimatedDurationSeconds: 19_800 };

  it('stops a provider after routing when cancelled, passes it the signal, and shows no result', async () => {
    let seen: AbortSignal | undefined;
    const planner = start({
      ...demo,
      routingProvider: { route: () => Promise.resolve(fixed) },
      roadConditionProvider: { getRoadConditions: (_route, signal) => { seen = signal; return new Promise(() => {}); } },
    });
    const results: JourneyResult[] = [];
    planner.subscribe((r) => results.push(r));
    await pick(planner, 'origin', 'Reykjavík', 'reykjavik');
    await pick(planner, 'destination', 'Akur', 'akureyri');
    const run = planner.controller.onSubmit();
    await vi.waitFor(() => expect(seen).toBeDefined());
    planner.controller.onCancel();
    await run;
    expect(seen!.aborted).toBe(true);
    expect(panelOf(planner).dataset.journeyState).toBe('aborted');
    expect(results).toEqual([]);
  });

  it('never lets an older journey’s late answer replace a newer one', async () => {
    const first = deferred<RoutingOutcome>();
    const signals: AbortSignal[] = [];
    let calls = 0;
    const planner = start({
      ...demo,
      routingProvider: {
        route: (_o: Place, _d: Place, signal: AbortSignal) => {
          signals.push(signal);
          calls += 1;
          // The first request ignores its signal and answers late.
          return calls === 1 ? first.promise : Promise.resolve({ ...fixed, totalDistanceMeters: 390_000 });
        },
      },
    });
    const results: JourneyResult[] = [];
    planner.subscribe((r) => results.push(r));
    await pick(planner, 'origin', 'Reykjavík', 'reykjavik');
    await pick(planner, 'destination', 'Akur', 'akureyri');
    const older = planner.controller.onSubmit();
    const newer = planner.controller.onSubmit();
    await newer;
    first.resolve(fixed);
    await older;
    expect(signals[0]!.aborted).toBe(true);
    expect(results.map((r) => r.route.totalDistanceMeters)).toEqual([390_000]);
    expect(text(planner, '[data-journey-total-distance]')).toBe('390 km');
  });

  it('gives a failing optional provider empty "partial" data and logs it, without failing the journey', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const planner = start({ ...demo, routingProvider: { route: () => Promise.resolve(fixed) }, weatherProvider: { getWeather: () => Promise.reject(new Error('down')) } });
    const results: JourneyResult[] = [];
    planner.subscribe((r) => results.push(r));
    await pick(planner, 'origin', 'Reykjavík', 'reykjavik');
    await pick(planner, 'destination', 'Akur', 'akureyri');
    await planner.controller.onSubmit();
    expect(results[0]).toMatchObject({ weather: [], weatherAvailability: 'partial', roadConditionsAvailability: 'unavailable' });
    expect(error).toHaveBeenCalledWith('[Journey] weather provider failed:', expect.any(Error));
  });
});

describe('swapping places', () => {
  it('exchanges origin and destination with their states, keeps the stopover, and finishes a search cut short', async () => {
    let release: (() => void) | null = null;
    const demo = createDemoProviderSet({});
    const planner = start({
      ...demo,
      placeSearchProvider: {
        search: (query, signal) => (query === 'Egils'
          ? new Promise((resolve) => { release = () => resolve(demo.placeSearchProvider.search(query, new AbortController().signal)); })
          : demo.placeSearchProvider.search(query, signal)),
      },
    });
    await pick(planner, 'destination', 'Akur', 'akureyri');
    await pick(planner, 'via', 'Ísa', 'isafjordur');
    void planner.controller.onQueryChange('origin', 'Egils');
    planner.controller.onSwap();
    release!();
    const input = (slot: string) => panelOf(planner).querySelector<HTMLInputElement>(`#journey-${slot}-input`)!;
    expect([input('origin').value, input('via').value]).toEqual(['Akureyri', 'Ísafjörður']);
    await vi.waitFor(() => expect(input('destination').dataset.journeyInputStatus).toBe('suggestions'));
    expect(input('destination').value).toBe('Egils');
  });
});
