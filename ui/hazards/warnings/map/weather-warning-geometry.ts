// Map features of the official warning polygons, and the paint expressions
// that colour them by level.
import type { CapPolygon } from '../../cap';
import type { WarningColorSource, WarningMapColor, WeatherWarning } from './active-weather-warnings';

export const WARNING_MAP_COLORS: Readonly<Record<WarningMapColor, string>> = {
  yellow: '#facc15', orange: '#fb923c', red: '#ef4444', green: '#4ade80', unknown: '#94a3b8',
};

const COLOR_RANK: Readonly<Record<string, number>> = { unknown: 0, green: 1, yellow: 2, orange: 3, red: 4 };

export function mapColorRank(color: string): number {
  return COLOR_RANK[color] ?? 0;
}

export interface WarningAreaProperties {
  warningIndex: number;
  warningColor: WarningMapColor;
  colorSource: WarningColorSource;
  timing: 'current' | 'upcoming';
}

export interface WarningAreaFeature {
  type: 'Feature';
  geometry: { type: 'Polygon'; coordinates: Array<Array<[number, number]>> };
  properties: WarningAreaProperties;
}

export interface WarningAreaCollection {
  type: 'FeatureCollection';
  features: WarningAreaFeature[];
}

export const WARNING_MAP_COLOR_EXPRESSION = [
  'match', ['get', 'warningColor'],
  'yellow', WARNING_MAP_COLORS.yellow,
  'orange', WARNING_MAP_COLORS.orange,
  'red', WARNING_MAP_COLORS.red,
  'green', WARNING_MAP_COLORS.green,
  WARNING_MAP_COLORS.unknown,
] as const;

export const WARNING_MAP_FILL_OPACITY_EXPRESSION = ['case', ['==', ['get', 'timing'], 'upcoming'], 0.13, 0.3] as const;

/** At least four finite in-range points, closed, and three distinct points besides the closing one. */
export function isDrawablePolygon(polygon: CapPolygon): boolean {
  if (polygon.length < 4) return false;
  for (const [latitude, longitude] of polygon) {
    if (!Number.isFinite(latitude) || !Number.isFinite(longitude) || Math.abs(latitude) > 90 || Math.abs(longitude) > 180) return false;
  }
  const first = polygon[0]!;
  const last = polygon[polygon.length - 1]!;
  if (first[0] !== last[0] || first[1] !== last[1]) return false;
  const distinct = new Set(polygon.slice(0, -1).map(([latitude, longitude]) => `${latitude},${longitude}`));
  return distinct.size >= 3;
}

export function makeWeatherWarningAreaGeoJson(warnings: readonly WeatherWarning[]): WarningAreaCollection {
  const features: WarningAreaFeature[] = [];
  warnings.forEach((warning, warningIndex) => {
    for (const polygon of warning.polygons) {
      if (!isDrawablePolygon(polygon)) continue;
      features.push({
        type: 'Feature',
        geometry: { type: 'Polygon', coordinates: [polygon.map(([latitude, longitude]) => [longitude, latitude])] },
        properties: { warningIndex, warningColor: warning.color, colorSource: warning.colorSource, timing: warning.timing },
      });
    }
  });
  return { type: 'FeatureCollection', features };
}

/** How many warnings have no drawable polygon. */
export function countUndrawn(warnings: readonly WeatherWarning[]): number {
  return warnings.filter((warning) => !warning.polygons.some(isDrawablePolygon)).length;
}
