// The card's station list box: automatic first, then the catalogue by name in
// Icelandic order, with a stand-in for a chosen station that is gone.

import type { LocalizationStore } from '../../core/i18n/localization-store';
import { sortIcelandic } from './icelandic-order';
import type { RoadWeatherStation, StationSelection } from './types';


export function stationOptionText(station: RoadWeatherStation): string {
  const road = [station.roadNumber, station.roadSection].filter((part): part is string => part !== null && part !== '');
  return road.length > 0 ? `${station.name} · ${road.join(' / ')}` : station.name;
}

export function fillStationOptions(
  select: HTMLSelectElement,
  stations: readonly RoadWeatherStation[],
  selection: StationSelection,
  t: LocalizationStore,
): void {
  const doc = select.ownerDocument;
  const option = (value: string, text: string): HTMLOptionElement => {
    const node = doc.createElement('option');
    node.value = value;
    node.textContent = text;
    return node;
  };
  const options = [option('', t.t('vegagerdin.station.automatic'))];
  const manualId = selection.mode === 'manual' ? selection.manualStationId : null;
  if (manualId !== null && !stations.some((station) => station.id === manualId)) {
    options.push(option(manualId, `${t.t('vegagerdin.station.manualMissing')} (${manualId}) — ${t.t('vegagerdin.station.notFound')}`));
  }
  const sorted = sortIcelandic(stations, (station) => station.name);
  for (const station of sorted) options.push(option(station.id, stationOptionText(station)));
  select.replaceChildren(...options);
  select.value = manualId ?? '';
  select.disabled = stations.length === 0;
}
