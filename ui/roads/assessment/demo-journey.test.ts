import { describe, expect, it } from 'vitest';
import { demoJourney, ALL_AVAILABLE } from './__fixtures__/journey';
import { assessJourney, checkpointLocalData, createDemoJourneyProviders } from './index';

async function runDemo() {
  const { route, checkpoints } = demoJourney();
  const p = createDemoJourneyProviders();
  const roadConditions = await p.roadConditionProvider!.getRoadConditions(route);
  const criticalEvents = await p.criticalEventProvider!.getCriticalEvents(route);
  const weather = await p.weatherProvider!.getWeather(route, checkpoints);
  const officialWarnings = await p.officialWarningProvider!.getOfficialWarnings(route, checkpoints);
  const judged = assessJourney({
    dataCompleteness: ALL_AVAILABLE, roadConditions, criticalEvents, weather, officialWarnings, checkpoints,
    routeQuality: null, vegagerdinValidation: null, departureTime: null,
  });
  return { route, checkpoints, roadConditions, criticalEvents, weather, officialWarnings, ...judged };
}

describe('the demonstration journey Reykjavík → Akureyri', () => {
  it('is red for the closure at Blönduós, placed probable within 2 km of the route, and reasons it once', async () => {
    const demo = await runDemo();
    expect(demo.assessment.level).toBe('red');
    expect(demo.assessment.title).toBe('Rautt — Vegur lokaður við Blönduós');
    const closure = demo.criticalEvents.find((e) => e.sourceId === 'demo-vegur-lokadur-blonduos')!;
    expect(closure).toMatchObject({ type: 'road-closed', impact: 'blocking', confidence: 'probable', freshness: 'current' });
    expect(closure.routeEndMeters - closure.routeStartMeters).toBeCloseTo(1000, 0);
    // The closed road condition with the same source id gives no second critical reason.
    expect(demo.assessment.reasons.filter((r) => r.severity === 'critical')).toHaveLength(1);
  });

  it('has no weather for the origin, so weather is not complete, and the upcoming snow warning is only a note', async () => {
    const demo = await runDemo();
    expect(demo.weather.map((w) => w.checkpointId)).toEqual(['demo-borgarnes', 'demo-bifrost', 'demo-blonduos', 'akureyri']);
    expect(demo.assessment.dataCompleteness.weather).toBe('partial');
    const codes = demo.assessment.reasons.map((r) => r.code);
    expect(codes).toContain('missing-data-weather');
    expect(codes.at(-1)).toBe('upcoming-official-warning');
    const bifrost = demo.officialWarnings.find((w) => w.sourceId === 'demo-warning-bifrost-wind')!;
    expect(bifrost).toMatchObject({ confidence: 'confirmed', temporalStatus: 'active' });
    expect(bifrost.routeStartMeters).toBe(bifrost.routeEndMeters);
  });

  it('reads the slippery patch at Borgarnes as yellow only on stretches without the closure', async () => {
    const demo = await runDemo();
    const levels = demo.segments.map((s) => [s.startLabel, s.endLabel, s.assessment.level]);
    expect(levels).toEqual([
      ['Reykjavík', 'Borgarnes', 'yellow'],
      ['Borgarnes', 'Bifröst', 'yellow'],
      ['Bifröst', 'Blönduós', 'red'],
      ['Blönduós', 'Akureyri', 'red'],
    ]);
    expect(demo.segments[0]!.assessment.reasons[0]!.message).toBe('Hálkublettir við Borgarnes');
    for (const red of demo.segments.slice(2)) expect(red.assessment.reasons.some((r) => r.code === 'road-condition-slippery')).toBe(false);
  });
});

describe('checkpoint-local data', () => {
  it('judges each checkpoint by what lies at it: red at Blönduós, yellow at Borgarnes, unknown at Reykjavík', async () => {
    const demo = await runDemo();
    const data = { ...demo, dataCompleteness: ALL_AVAILABLE };
    const local = (id: string) => checkpointLocalData(data, demo.checkpoints.find((c) => c.id === id)!);
    expect(local('demo-blonduos').assessment.title).toBe('Rautt — Vegur lokaður við Blönduós');
    expect(local('demo-borgarnes').assessment.title).toBe('Gult — Hálkublettir við Borgarnes');
    expect(local('demo-bifrost').officialWarnings.map((w) => w.sourceId)).toEqual(['demo-warning-bifrost-wind']);
    // Nothing is known at the origin: no road record, no weather. It is not green.
    expect(local('reykjavik').assessment).toMatchObject({ level: 'unknown', title: 'Óvíst — Engin veðurgögn við Reykjavík' });
  });
});
