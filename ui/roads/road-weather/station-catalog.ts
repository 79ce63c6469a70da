// The catalogue of road-weather stations from the road administration's
// ArcGIS layer: one station per feature, only those in service.

import type { ArcgisFeature } from '../arcgis';
import { readFiniteNumber, readText } from './feed-values';
import type { RoadWeatherStation } from './types';

const ACTIVE_TEXTS = new Set(['1', 'já', 'ja', 'true']);

function isActive(value: unknown): boolean {
  if (typeof value === 'boolean') return value;
  if (typeof value === 'number') return Number.isFinite(value) && value !== 0;
  return typeof value === 'string' && ACTIVE_TEXTS.has(value.trim().toLowerCase());
}

const first = (record: Record<string, unknown>, a: string, b: string): unknown =>
  record[a] !== undefined && record[a] !== null ? record[a] : record[b];

/** A catalogue feature as a station; null without id, name or a position. */
export function readCatalogStation(feature: ArcgisFeature): RoadWeatherStation | null {
  const { attributes, geometry } = feature;
  const id = readText(attributes.NR);
  const name = readText(attributes.NAFN);
  const longitude = readFiniteNumber(first(geometry, 'longitude', 'x'));
  const latitude = readFiniteNumber(first(geometry, 'latitude', 'y'));
  if (id === null || name === null || longitude === null || latitude === null) return null;
  return {
    id,
    name,
    latitude,
    longitude,
    roadNumber: readText(attributes.NRVEGUR),
    roadSection: readText(attributes.NRKAFLI),
    elevationM: readFiniteNumber(attributes.PNT_Z),
    imoStationId: readText(attributes.VEDURSTOFUNUMER),
    active: isActive(attributes.VIRK),
  };
}

export function readCatalogStations(features: readonly ArcgisFeature[]): RoadWeatherStation[] {
  const stations: RoadWeatherStation[] = [];
  for (const feature of features) {
    const station = readCatalogStation(feature);
    if (station?.active) stations.push(station);
  }
  return stations;
}
