// Warnings derived from the stretches' road status and the checkpoints'
// weather, and the route's overall judgement. Texts come from `t`, so the
// records are rebuilt for a language change.
import { formatFixed, separatorFor } from '../../core/units';
import { checkpointById, type FixedRoute } from './fixed-route';
import type { CheckpointWeather, StretchRoadStatus } from './route-conditions';

export type WarningSeverity = 'critical' | 'warning' | 'advisory';

export interface RouteWarning {
  id: string;
  code: string;
  severity: WarningSeverity;
  source: 'road' | 'weather';
  checkpointId: string | null;
  routeSegmentId: string | null;
  title: string;
  detail: string;
}

export type JudgementLevel = 'good' | 'caution' | 'difficult' | 'unknown';

export interface RouteJudgement {
  level: JudgementLevel;
  title: string;
  summary: string;
  primaryWarningId?: string;
}

export type Translate = (key: string, params?: Readonly<Record<string, string | number>>) => string;

const ROAD_WARNINGS = {
  closed: { code: 'road-closed', severity: 'critical', key: 'roadClosed' },
  impassable: { code: 'road-impassable', severity: 'critical', key: 'roadImpassable' },
  difficult: { code: 'road-difficult', severity: 'warning', key: 'roadDifficult' },
  restricted: { code: 'road-restricted', severity: 'warning', key: 'roadRestricted' },
} as const;

const SEVERITY_RANK: Readonly<Record<WarningSeverity, number>> = { critical: 0, warning: 1, advisory: 2 };

export function deriveWarnings(route: FixedRoute, roads: readonly StretchRoadStatus[], weather: readonly CheckpointWeather[], t: Translate, language: string): RouteWarning[] {
  const warnings: RouteWarning[] = [];
  for (const road of roads) {
    if (road.status !== 'ready' || !road.level || !(road.level in ROAD_WARNINGS)) continue;
    const kind = ROAD_WARNINGS[road.level as keyof typeof ROAD_WARNINGS];
    warnings.push({
      id: `road:${road.routeSegmentId}:${road.level}`, code: kind.code, severity: kind.severity, source: 'road',
      checkpointId: null, routeSegmentId: road.routeSegmentId,
      title: t(`route.warning.${kind.key}`), detail: road.conditionText ?? t(`route.detail.${kind.key}`),
    });
  }
  const separator = separatorFor(language);
  for (const reading of weather) {
    // The built-in record is nobody's reading: it warns of nothing.
    if (reading.status !== 'ready' || reading.builtIn) continue;
    const place = checkpointById(route, reading.checkpointId)?.name ?? reading.checkpointId;
    const add = (code: string, severity: WarningSeverity, key: string, detail: string): void => {
      warnings.push({ id: `weather:${reading.checkpointId}:${code}`, code, severity, source: 'weather', checkpointId: reading.checkpointId, routeSegmentId: null, title: t(`route.warning.${key}`), detail });
    };
    const wind = reading.windSpeedMs;
    if (wind !== null && wind >= 15) {
      const detail = t('route.detail.wind', { speed: formatFixed(wind, 1, separator), place });
      if (wind >= 20) add('severe-wind', 'critical', 'severeWind', detail);
      else add('strong-wind', 'warning', 'strongWind', detail);
    }
    const visibility = reading.visibilityMeters;
    if (visibility !== null && visibility < 1000) {
      const detail = t('route.detail.visibility', { metres: Math.round(visibility), place });
      if (visibility < 500) add('severe-low-visibility', 'critical', 'severeLowVisibility', detail);
      else add('low-visibility', 'warning', 'lowVisibility', detail);
    }
  }
  // Stable: equal severities keep road before weather and their own order.
  return warnings.map((warning, index) => ({ warning, index }))
    .sort((a, b) => SEVERITY_RANK[a.warning.severity] - SEVERITY_RANK[b.warning.severity] || a.index - b.index)
    .map(({ warning }) => warning);
}

const LEVEL_TEXT_KEYS: Readonly<Record<string, string>> = { closed: 'roadClosed', impassable: 'roadImpassable', difficult: 'roadDifficult', restricted: 'roadRestricted' };

/** What the route could not check: a stretch whose status is not known, a place without a live reading. */
export function uncheckedSummary(roads: readonly StretchRoadStatus[], weather: readonly CheckpointWeather[], t: Translate): string | null {
  const roadGaps = roads.filter((road) => road.status !== 'ready' || road.level === null || road.level === 'unknown').length;
  const weatherGaps = weather.filter((reading) => reading.status !== 'ready' || reading.builtIn).length;
  const parts: string[] = [];
  if (roadGaps > 0) parts.push(t('route.unchecked.roads', { count: roadGaps, total: roads.length }));
  if (weatherGaps > 0) parts.push(t('route.unchecked.weather', { count: weatherGaps, total: weather.length }));
  if (parts.length === 0) return null;
  return t('route.unchecked', { parts: parts.join(t('route.unchecked.and')) });
}

export function judgeRoute(route: FixedRoute, roads: readonly StretchRoadStatus[], weather: readonly CheckpointWeather[], warnings: readonly RouteWarning[], t: Translate): RouteJudgement {
  const unchecked = uncheckedSummary(roads, weather, t);
  const withGaps = (summary: string): string => (unchecked ? `${summary} ${unchecked}` : summary);
  const endName = (stretchId: string | null): string | undefined => {
    const stretch = route.stretches.find((candidate) => candidate.id === stretchId);
    return stretch ? checkpointById(route, stretch.endCheckpointId)?.name : undefined;
  };
  const byWarning = (level: JudgementLevel, warning: RouteWarning): RouteJudgement => {
    const place = warning.checkpointId ? checkpointById(route, warning.checkpointId)?.name : endName(warning.routeSegmentId);
    const summary = place
      ? t(warning.source === 'road' ? 'route.judgement.onRoad' : 'route.judgement.atPlace', { title: warning.title, place })
      : t('route.judgement.noPlace', { title: warning.title });
    return { level, title: t(`route.judgement.${level}`), summary: withGaps(summary), primaryWarningId: warning.id };
  };
  const byStretch = (level: JudgementLevel, road: StretchRoadStatus): RouteJudgement => {
    const title = t(`route.warning.${LEVEL_TEXT_KEYS[road.level ?? ''] ?? 'roadDifficult'}`);
    const place = endName(road.routeSegmentId);
    const summary = place ? t('route.judgement.onRoad', { title, place }) : t('route.judgement.noPlace', { title });
    return { level, title: t(`route.judgement.${level}`), summary: withGaps(summary) };
  };
  const ready = roads.filter((road) => road.status === 'ready');

  const critical = warnings.find((warning) => warning.severity === 'critical');
  if (critical) return byWarning('difficult', critical);
  const blocked = ready.find((road) => road.level === 'closed' || road.level === 'impassable');
  if (blocked) return byStretch('difficult', blocked);
  const caution = warnings.find((warning) => warning.severity === 'warning');
  if (caution) return byWarning('caution', caution);
  const slow = ready.find((road) => road.level === 'restricted' || road.level === 'difficult');
  if (slow) return byStretch('caution', slow);
  // Good only when every stretch and every place was really checked.
  if (unchecked) return { level: 'unknown', title: t('route.judgement.unknown'), summary: unchecked };
  return { level: 'good', title: t('route.judgement.good'), summary: t('route.judgement.goodSummary') };
}
