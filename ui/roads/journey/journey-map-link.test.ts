import { describe, expect, it, vi } from 'vitest';
import { JourneyMapLink, routeMapController } from './journey-map-link';
import { JourneyPlanner } from './journey-planner';
import type { JourneyResult } from './model';
import { createDemoProviderSet } from './provider-sets';

describe('the route map and the planner', () => {
  it('hands the map every result, shows the map button only with a map, and opens it on the result shown', async () => {
    const link = new JourneyMapLink();
    const planner = new JourneyPlanner('demo', {
      providers: { ...createDemoProviderSet({}), routingProvider: { route: () => Promise.resolve({ ok: true, points: [{ latitude: 64.1466, longitude: -21.9426 }, { latitude: 65.6885, longitude: -18.1262 }], totalDistanceMeters: 386_000, estimatedDurationSeconds: 19_800 }) } },
      search: '',
      mapLink: link,
    });
    planner.start();
    const button = planner.panel.element.querySelector<HTMLButtonElement>('[data-journey-map]')!;
    await planner.controller.onQueryChange('origin', 'Reykjavík');
    planner.controller.onSelectSuggestion('origin', 'reykjavik');
    await planner.controller.onQueryChange('destination', 'Akur');
    planner.controller.onSelectSuggestion('destination', 'akureyri');
    await planner.controller.onSubmit();
    expect(button.hidden).toBe(true);

    // The map module arrives after the first journey: it is given that one at once.
    const map = { start: vi.fn(), stop: vi.fn(), handleResult: vi.fn<(r: JourneyResult) => void>(), show: vi.fn<(r: JourneyResult) => void>() };
    const controller = routeMapController(map, link);
    controller.start();
    expect(map.handleResult).toHaveBeenCalledTimes(1);
    expect(button.hidden).toBe(false);
    await planner.controller.onSubmit();
    expect(map.handleResult).toHaveBeenCalledTimes(2);
    button.click();
    expect(map.show).toHaveBeenCalledWith(map.handleResult.mock.calls[1]![0]);

    controller.stop();
    expect(map.stop).toHaveBeenCalled();
    expect(button.hidden).toBe(true);
    await planner.controller.onSubmit();
    expect(map.handleResult).toHaveBeenCalledTimes(2);
    planner.stop();
  });
});
