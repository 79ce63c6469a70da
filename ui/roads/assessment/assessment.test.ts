import { describe, expect, it } from 'vitest';
import { ALL_AVAILABLE, checkpointsAt, straightRoute } from './__fixtures__/journey';
import { assessRoute, type AssessmentInputs } from './assessment';
import { assessJourney } from './journey-assessment';
import type { CriticalEvent, JourneyWeather, OfficialWarning, RoadCondition, VehicleSuitabilityVerdict } from './records';

const route = straightRoute(100);
const checkpoints = checkpointsAt(route, [['borgarnes', 'Borgarnes', 40_000], ['bifrost', 'Bifröst', 70_000]]);

const condition = (over: Partial<RoadCondition>): RoadCondition => ({
  id: `vegagerdin-condition-${over.sourceId ?? '1'}`, routeStartMeters: 39_500, routeEndMeters: 40_500, level: 'clear',
  description: '', source: 'vegagerdin', sourceId: '1', confidence: 'confirmed', freshness: 'current', recordedAt: null, ...over,
});
const closure = (over: Partial<CriticalEvent>): CriticalEvent => ({
  id: `vegagerdin-critical-${over.sourceId ?? '1'}`, type: 'road-closed', impact: 'blocking', routeStartMeters: 39_500,
  routeEndMeters: 40_500, description: '', source: 'vegagerdin', sourceId: '1', confidence: 'confirmed', freshness: 'current',
  recordedAt: null, ...over,
});
const warning = (over: Partial<OfficialWarning>): OfficialWarning => ({
  id: 'official-warning-x', title: 'Gul viðvörun', description: '', category: null, officialSeverity: 'Moderate', issuedAt: null,
  validFrom: null, validTo: null, routeStartMeters: 69_000, routeEndMeters: 71_000, locationDescription: null, source: 'imo',
  sourceId: 'w1', confidence: 'confirmed', freshness: 'current', temporalStatus: 'active', ...over,
});
const weatherAt = (checkpointId: string, over: Partial<JourneyWeather> = {}): JourneyWeather => ({
  id: `weather-x-${checkpointId}`, checkpointId, routePositionMeters: 0, latitude: 0, longitude: 0, timeBasis: 'observed',
  validAt: null, fetchedAt: '2026-01-01T00:00:00Z', temperatureCelsius: -2, windSpeedMs: 5, windDirectionDegrees: 200,
  windGustMs: null, precipitationMm: 0, visibilityMeters: 10_000, weatherDescription: null, source: 'x', sourceId: null,
  confidence: 'confirmed', freshness: 'current', ...over,
});
const allWeather = checkpoints.map((c) => weatherAt(c.id));

const assess = (over: Partial<AssessmentInputs>) => assessRoute({
  dataCompleteness: ALL_AVAILABLE, roadConditions: [condition({})], criticalEvents: [], officialWarnings: [], weather: allWeather,
  checkpoints, scope: { routeStartMeters: null, routeEndMeters: null }, ...over,
});

describe('route assessment', () => {
  it.each<[string, Partial<AssessmentInputs>, string, string[]]>([
    ['everything known and nothing found', {}, 'Grænt — Engar hindranir eða viðvaranir þekktar á leiðinni', ['no-known-issues']],
    ['weather partial', { dataCompleteness: { ...ALL_AVAILABLE, weather: 'partial' } }, 'Óvíst — Ekki næg gögn um veður', ['missing-data-weather']],
    ['a closure and the closed condition of the same segment',
      { criticalEvents: [closure({})], roadConditions: [condition({ level: 'closed', description: 'Lokað' })] },
      'Rautt — Vegur lokaður við Borgarnes', ['critical-event-road-closed']],
    ['an extreme warning that is upcoming', { officialWarnings: [warning({ officialSeverity: 'Extreme', temporalStatus: 'upcoming' })] },
      'Grænt — Engar hindranir eða viðvaranir þekktar á leiðinni', ['no-known-issues', 'upcoming-official-warning']],
    ['an active extreme warning', { officialWarnings: [warning({ officialSeverity: ' EXTREME ' })] },
      'Rautt — Gul viðvörun við Bifröst', ['official-warning-active']],
    ['slippery with weather unavailable',
      { roadConditions: [condition({ level: 'slippery', description: 'Hálka' })], dataCompleteness: { ...ALL_AVAILABLE, weather: 'unavailable' } },
      'Gult — Hálka við Borgarnes', ['road-condition-slippery', 'missing-data-weather']],
    ['a warning whose place is not known', { officialWarnings: [warning({ confidence: 'possible', routeStartMeters: 0, routeEndMeters: 100_000 })] },
      'Gult — Gul viðvörun (staðsetning á leið óstaðfest)', ['official-warning-active']],
    ['strong wind and low visibility', { weather: [...allWeather.slice(1), weatherAt('reykjavik', { windSpeedMs: 15, visibilityMeters: 900 })] },
      'Gult — Hvass vindur við Reykjavík', ['weather-strong-wind', 'weather-low-visibility']],
    ['wind just under the limit', { weather: [...allWeather.slice(1), weatherAt('reykjavik', { windSpeedMs: 14.9, visibilityMeters: 1000 })] },
      'Grænt — Engar hindranir eða viðvaranir þekktar á leiðinni', ['no-known-issues']],
    ['a restricted road (caution closure)', { criticalEvents: [closure({ type: 'restricted', impact: 'caution', description: '' })] },
      'Gult — Takmörkuð umferð við Borgarnes', ['critical-event-restricted']],
    ['an impassable road', { criticalEvents: [closure({ type: 'impassable', impact: 'severe', routeStartMeters: 10_000, routeEndMeters: 90_000 })] },
      'Rautt — Ófært við Borgarnes og Bifröst', ['critical-event-impassable']],
  ])('%s', (_name, over, title, codes) => {
    const result = assess(over);
    expect(result.title).toBe(title);
    expect(result.reasons.map((r) => r.code)).toEqual(codes);
  });

  // Refusing to infer safety: what is not known, or not known to be current, never reads as green.
  it.each<[string, Partial<AssessmentInputs>, string]>([
    ['an unknown road code', { roadConditions: [condition({ level: 'unknown', description: 'Ekki í þjónustu' })] },
      'Óvíst — Færð óþekkt (Ekki í þjónustu) við Borgarnes'],
    ['a stretch without road data',
      { roadConditions: [condition({}), condition({ sourceId: 'no-data-50000-62000', level: 'unknown', freshness: 'unknown', routeStartMeters: 50_000, routeEndMeters: 62_000 })] },
      'Óvíst — Engin gögn um færð (km 50–62) á leiðinni'],
    ['clear road data older than three hours', { roadConditions: [condition({ freshness: 'stale' })] },
      'Óvíst — Færðarupplýsingar ekki nýlegar við Borgarnes'],
    ['clear road data of unknown age', { roadConditions: [condition({ freshness: 'unknown' })] },
      'Óvíst — Færðarupplýsingar ekki nýlegar við Borgarnes'],
    ['stale weather', { weather: [...allWeather.slice(1), weatherAt('reykjavik', { freshness: 'stale' })] },
      'Óvíst — Veðurgögn ekki nýleg við Reykjavík'],
    ['a checkpoint without weather', { weather: allWeather.slice(1) }, 'Óvíst — Engin veðurgögn við Reykjavík'],
  ])('is not green with %s', (_name, over, title) => {
    const result = assess(over);
    expect(result.level).toBe('unknown');
    expect(result.title).toBe(title);
    expect(result.reasons.every((r) => r.category === 'data-completeness')).toBe(true);
  });

  it('keeps a yellow level yellow and lists the unknown stretch after its reasons', () => {
    const result = assess({ roadConditions: [
      condition({ level: 'snow', description: 'Snjóþekja' }),
      condition({ sourceId: 'no-data-0-9000', level: 'unknown', routeStartMeters: 0, routeEndMeters: 9_000 }),
    ] });
    expect(result.level).toBe('yellow');
    expect(result.reasons.map((r) => r.code)).toEqual(['road-condition-snow', 'road-condition-no-data']);
    expect(result.reasons[1]!.message).toBe('Engin gögn um færð (km 0–9) við Reykjavík');
  });
});

describe('journey assessment with its verdicts', () => {
  const base = {
    dataCompleteness: ALL_AVAILABLE, roadConditions: [condition({})], criticalEvents: [], weather: allWeather, officialWarnings: [],
    checkpoints, routeQuality: null, vegagerdinValidation: null, departureTime: '2026-12-20T08:00:00Z',
  };
  const failing: VehicleSuitabilityVerdict = {
    status: 'fail', attributedCoverageRatio: 1, unsuitableDistanceMeters: 12_400, unsuitableRatio: 0.124,
    ferryUsed: false, ferryDistanceMeters: 0, reasons: [],
  };

  it.each([
    ['a failing suitability verdict', { vegagerdinValidation: failing }, 'yellow',
      'Gult — Leiðin liggur um hálendis- eða einkavegi sem henta ekki venjulegum fólksbílum (um 12 km)'],
    ['a suspicious route', { routeQuality: { status: 'suspicious' as const, reasons: [{ code: 'dominant-road-interruption', message: '', roadNumbers: ['1', '60'], detourMeters: 20_300 }] } },
      'unknown', 'Óvíst — Leiðin víkur af vegi 1 í um 20 km; óvíst er að matið eigi við leiðina sem ekin verður'],
  ])('is not green beside %s', (_name, over, level, title) => {
    const { assessment } = assessJourney({ ...base, ...over });
    expect(assessment.level).toBe(level);
    expect(assessment.title).toBe(title);
  });

  it('gives green for a complete route and starts the first segment at the departure time', () => {
    const { assessment, segments } = assessJourney(base);
    expect(assessment.level).toBe('green');
    expect(segments).toHaveLength(1);
    expect(segments[0]).toMatchObject({ startTime: '2026-12-20T08:00:00Z', startLabel: 'Reykjavík', endLabel: 'Akureyri', distanceMeters: 100_000 });
  });

  it('counts weather partial when a checkpoint has none, and unavailable when none has', () => {
    const partial = assessJourney({ ...base, weather: allWeather.slice(1) }).assessment;
    expect(partial.dataCompleteness.weather).toBe('partial');
    expect(partial.reasons.map((r) => r.message)).toEqual(['Ekki næg gögn um veður', 'Engin veðurgögn við Reykjavík']);
    const none = assessJourney({ ...base, weather: [] }).assessment;
    expect(none.dataCompleteness.weather).toBe('unavailable');
    expect(none.title).toBe('Óvíst — Ekki næg gögn um veður');
  });
});
