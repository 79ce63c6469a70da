// Hand-made journey results for the result view and the route map: the
// demonstration winter journey Reykjavík → Akureyri as the assessment judges it,
// assessed by the assessment itself, and helpers for variants. Times are relative to `now`.
import type { JourneyCheckpoint, JourneyResult, RoutePoint } from '../../journey/model';
import { assessJourney } from '../../assessment';
import type {
  AssessmentReason, CriticalEvent, JourneyWeather, OfficialWarning, RoadCondition, RouteAssessment,
} from '../../assessment/records';

const MINUTE = 60_000;
const iso = (now: number, minutes: number): string => new Date(now + minutes * MINUTE).toISOString();

/** Reykjavík → Borgarnes → Bifröst → Blönduós → Akureyri, densified. */
const WAYPOINTS: readonly [number, number][] = [
  [64.1466, -21.9426], [64.167, -21.7], [64.38, -21.78], [64.5383, -21.9206], [64.7667, -21.55],
  [65.15, -21.07], [65.66, -20.2808], [65.55, -19.45], [65.45, -18.85], [65.6885, -18.1262],
];

export function demoRoutePoints(perLeg = 40): RoutePoint[] {
  const points: RoutePoint[] = [];
  WAYPOINTS.forEach(([latitude, longitude], index) => {
    const next = WAYPOINTS[index + 1];
    if (!next) { points.push({ latitude, longitude }); return; }
    for (let step = 0; step < perLeg; step += 1) {
      const f = step / perLeg;
      points.push({ latitude: latitude + (next[0] - latitude) * f, longitude: longitude + (next[1] - longitude) * f });
    }
  });
  return points;
}

function checkpoint(id: string, type: JourneyCheckpoint['type'], name: string, latitude: number, longitude: number, at: number, previous: number, total: number): JourneyCheckpoint {
  return {
    id, type, name, latitude, longitude, routePositionMeters: at, distanceFromStartMeters: at,
    distanceFromPreviousMeters: at - previous, distanceToDestinationMeters: total - at,
  };
}

export const DEMO_TOTAL_METERS = 388_000;

export function demoCheckpoints(): JourneyCheckpoint[] {
  const total = DEMO_TOTAL_METERS;
  return [
    checkpoint('origin', 'origin', 'Reykjavík', 64.1466, -21.9426, 0, 0, total),
    checkpoint('demo-borgarnes', 'place', 'Borgarnes', 64.5383, -21.9206, 74_000, 0, total),
    checkpoint('demo-bifrost', 'place', 'Bifröst', 64.7667, -21.55, 105_000, 74_000, total),
    checkpoint('demo-blonduos', 'place', 'Blönduós', 65.66, -20.2808, 245_000, 105_000, total),
    checkpoint('destination', 'destination', 'Akureyri', 65.6885, -18.1262, total, 245_000, total),
  ];
}

function weather(now: number, id: string, cp: JourneyCheckpoint, values: Partial<JourneyWeather>): JourneyWeather {
  return {
    id: `weather-fixture-journey-demo-weather-${cp.id}-${id}`, checkpointId: cp.id, routePositionMeters: cp.routePositionMeters,
    latitude: cp.latitude, longitude: cp.longitude, timeBasis: 'observed', validAt: iso(now, -10), fetchedAt: iso(now, -10),
    source: 'fixture-journey-demo-weather', sourceId: id, confidence: 'confirmed', freshness: 'current',
    temperatureCelsius: null, windSpeedMs: null, windDirectionDegrees: null, windGustMs: null, precipitationMm: null,
    visibilityMeters: null, weatherDescription: null, ...values,
  };
}

export function assessmentOf(level: RouteAssessment['level'], reasons: AssessmentReason[], scope: [number, number] | null = null): RouteAssessment {
  const levelName = { red: 'Rautt', yellow: 'Gult', green: 'Grænt', unknown: 'Óvíst' }[level];
  return {
    level, reasons, title: `${levelName} — ${reasons[0]?.message ?? ''}`,
    routeStartMeters: scope?.[0] ?? null, routeEndMeters: scope?.[1] ?? null,
    dataCompleteness: { roadConditions: 'available', criticalEvents: 'available', weather: 'available', officialWarnings: 'available' },
  };
}

/** The demonstration journey as the assessment judges it: red for the closure at Blönduós. */
export function demoJourneyResult(now = Date.now(), points: readonly RoutePoint[] = demoRoutePoints()): JourneyResult {
  const [reykjavik, borgarnes, bifrost, blonduos, akureyri] = demoCheckpoints() as [JourneyCheckpoint, JourneyCheckpoint, JourneyCheckpoint, JourneyCheckpoint, JourneyCheckpoint];
  const slippery: RoadCondition = {
    id: 'vegagerdin-condition-demo-halkublettir-borgarnes', routeStartMeters: 73_500, routeEndMeters: 74_500, level: 'slippery',
    description: 'Hálkublettir', source: 'vegagerdin', sourceId: 'demo-halkublettir-borgarnes', confidence: 'probable',
    freshness: 'current', recordedAt: iso(now, -15),
  };
  const closed: RoadCondition = {
    id: 'vegagerdin-condition-demo-vegur-lokadur-blonduos', routeStartMeters: 244_500, routeEndMeters: 245_500, level: 'closed',
    description: 'Vegur lokaður', source: 'vegagerdin', sourceId: 'demo-vegur-lokadur-blonduos', confidence: 'probable',
    freshness: 'current', recordedAt: iso(now, -5),
  };
  const closure: CriticalEvent = {
    id: 'vegagerdin-critical-demo-vegur-lokadur-blonduos', type: 'road-closed', impact: 'blocking', routeStartMeters: 244_500,
    routeEndMeters: 245_500, description: 'Vegur lokaður', source: 'vegagerdin', sourceId: 'demo-vegur-lokadur-blonduos',
    confidence: 'probable', freshness: 'current', recordedAt: iso(now, -5),
  };
  const wind: OfficialWarning = {
    id: 'official-warning-fixture-journey-demo-warning-demo-warning-bifrost-wind', title: 'Appelsínugul viðvörun vegna hvassviðris',
    description: 'Hvassviðri og skafrenningur á leiðinni um Bifröst.', category: 'Vindur', officialSeverity: 'Severe',
    issuedAt: iso(now, -20), validFrom: iso(now, -10), validTo: iso(now, 180), routeStartMeters: 105_000, routeEndMeters: 105_000,
    locationDescription: 'Bifröst', source: 'fixture-journey-demo-warning', sourceId: 'demo-warning-bifrost-wind',
    confidence: 'confirmed', freshness: 'current', temporalStatus: 'active',
  };
  const snow: OfficialWarning = {
    ...wind, id: 'official-warning-fixture-journey-demo-warning-demo-warning-akureyri-snow', title: 'Gul viðvörun vegna snjókomu',
    description: 'Snjókoma væntanleg við Akureyri síðar í dag.', category: 'Snjókoma', officialSeverity: 'Moderate',
    issuedAt: iso(now, -5), validFrom: iso(now, 120), validTo: iso(now, 480), routeStartMeters: DEMO_TOTAL_METERS,
    routeEndMeters: DEMO_TOTAL_METERS, locationDescription: 'Akureyri', sourceId: 'demo-warning-akureyri-snow', temporalStatus: 'upcoming',
  };
  const weathers = [
    weather(now, 'demo-weather-borgarnes', borgarnes, { temperatureCelsius: 0.5, windSpeedMs: 6, windDirectionDegrees: 230, precipitationMm: 0.5, visibilityMeters: 7000, weatherDescription: 'Rigning', fetchedAt: iso(now, -15) }),
    weather(now, 'demo-weather-bifrost', bifrost, { temperatureCelsius: -1, windSpeedMs: 7.5, windDirectionDegrees: 240, precipitationMm: 1, visibilityMeters: 5000, weatherDescription: 'Slydda', fetchedAt: iso(now, -12) }),
    weather(now, 'demo-weather-blonduos', blonduos, { temperatureCelsius: -3.5, windSpeedMs: 9, windDirectionDegrees: 250, precipitationMm: 0, visibilityMeters: 6000, weatherDescription: 'Snjókoma', fetchedAt: iso(now, -8) }),
    weather(now, 'demo-weather-akureyri', akureyri, { temperatureCelsius: -5, windSpeedMs: 3, windDirectionDegrees: 300, precipitationMm: 0, visibilityMeters: 10000, weatherDescription: 'Léttskýjað', timeBasis: 'forecast', fetchedAt: iso(now, 0), validAt: iso(now, 300) }),
  ];
  const result: JourneyResult = {
    route: {
      id: 'journey-route:reykjavik->akureyri', origin: { id: 'reykjavik', name: 'Reykjavík', latitude: 64.1466, longitude: -21.9426 },
      destination: { id: 'akureyri', name: 'Akureyri', latitude: 65.6885, longitude: -18.1262 }, via: [],
      geometry: { points }, totalDistanceMeters: DEMO_TOTAL_METERS, estimatedDurationSeconds: 5 * 3600 + 10 * 60,
    },
    checkpoints: [reykjavik, borgarnes, bifrost, blonduos, akureyri],
    roadConditions: [slippery, closed], roadConditionsAvailability: 'available',
    criticalEvents: [closure], criticalEventsAvailability: 'available',
    weather: weathers, weatherAvailability: 'available',
    officialWarnings: [wind, snow], officialWarningsAvailability: 'available',
    routeQuality: null, routeQualityAvailability: 'unavailable',
    vegagerdinValidation: null, vegagerdinValidationAvailability: 'unavailable',
    assessment: assessmentOf('unknown', []),
    segments: [],
  };
  return reassessed(result);
}

/** The result with its assessment and segments made again by the assessment from its records. */
export function reassessed(result: JourneyResult): JourneyResult {
  const judged = assessJourney({
    dataCompleteness: {
      roadConditions: result.roadConditionsAvailability, criticalEvents: result.criticalEventsAvailability,
      weather: result.weatherAvailability, officialWarnings: result.officialWarningsAvailability,
    },
    roadConditions: result.roadConditions, criticalEvents: result.criticalEvents, weather: result.weather,
    officialWarnings: result.officialWarnings, checkpoints: result.checkpoints,
    routeQuality: result.routeQualityAvailability === 'available' ? result.routeQuality : null,
    vegagerdinValidation: result.vegagerdinValidationAvailability === 'available' ? result.vegagerdinValidation : null,
    departureTime: null,
  });
  return { ...result, ...judged };
}
