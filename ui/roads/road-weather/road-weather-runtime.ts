// The stored station choice and one refresh: catalogue, resolution, and the
// chosen station's observation.

import { parseStoredSelection, resolveSelection } from './station-resolution';
import type { RoadWeatherProvider } from './road-weather-provider';
import type { Origin, RoadWeatherObservation, RoadWeatherStation, StationResolution, StationSelection } from './types';

export const STATION_SELECTION_STORAGE_KEY = 'frelka.vegagerdin.station-selection.v1';

export interface KeyValueStore {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
}

export interface RoadWeatherRefresh {
  selection: StationSelection;
  stations: RoadWeatherStation[];
  resolution: StationResolution;
  observation: RoadWeatherObservation | null;
}

export class RoadWeatherRuntime {
  constructor(
    private readonly store: KeyValueStore | null,
    readonly provider: RoadWeatherProvider,
  ) {}

  getSelection(): StationSelection {
    let text: string | null = null;
    try {
      text = this.store?.getItem(STATION_SELECTION_STORAGE_KEY) ?? null;
    } catch {
      // Unreadable storage: the default choice, for this page only.
    }
    return parseStoredSelection(text);
  }

  setAutomaticSelection(): StationSelection {
    return this.save({ mode: 'automatic', manualStationId: null });
  }

  setManualSelection(): StationSelection {
    return this.save({ mode: 'manual', manualStationId: null });
  }

  setManualStation(id: string): StationSelection {
    return this.save({ mode: 'manual', manualStationId: id });
  }

  loadStations(signal?: AbortSignal): Promise<RoadWeatherStation[]> {
    return this.provider.getStations(signal);
  }

  async refresh(origin: Origin | null, signal?: AbortSignal): Promise<RoadWeatherRefresh> {
    const selection = this.getSelection();
    const stations = await this.provider.getStations(signal);
    const resolution = resolveSelection(selection, stations, origin);
    const observation = resolution.station ? await this.provider.getObservation(resolution.station.id, signal) : null;
    return { selection, stations, resolution, observation };
  }

  private save(selection: StationSelection): StationSelection {
    const normalised = parseStoredSelection(JSON.stringify(selection));
    try {
      this.store?.setItem(STATION_SELECTION_STORAGE_KEY, JSON.stringify(normalised));
    } catch {
      // A full or missing store: the choice still holds for this page.
    }
    return normalised;
  }
}
