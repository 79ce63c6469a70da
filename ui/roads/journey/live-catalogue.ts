// The live checkpoint catalogue: the catalogue's places, three Met Office
// stations, and road landmarks (passes, tunnels, junctions) with their spacing rules.

import { LOCATION_CATALOGUE, type CatalogueLocation } from '../../core/locations';
import type { CatalogueCheckpointCandidate } from './model';

const CHECKPOINT_STATIONS = ['3471', '34326', '4300'];

type LandmarkRow = readonly [id: string, name: string, latitude: number, longitude: number];

// In catalogue order. The first two are plain junctions; Möðrudalsöræfi wins
// against its neighbours; every later one is a pass or crossing kept even
// when close to another.
const LANDMARKS: readonly LandmarkRow[] = [
  ['live-road-landmark-hvammstangi-afleggjari', 'Hvammstangi – afleggjari', 65.352277, -20.884839],
  ['live-road-landmark-vopnafjordur-vegamot', 'Vopnafjörður – vegamót', 65.459228, -15.507566],
  ['live-road-landmark-modrudalsoeraefi', 'Möðrudalsöræfi', 65.457, -15.5855],
  ['live-road-landmark-sandskeid', 'Sandskeið', 64.065583, -21.58065],
  ['live-road-landmark-hveradalir', 'Hveradalir', 64.01815, -21.3881],
  ['live-road-landmark-hellisheidi', 'Hellisheiði', 64.018296, -21.342636],
  ['live-road-landmark-kambar', 'Kambar', 64.01272, -21.23479],
  ['live-road-landmark-markarfljot', 'Markarfljót', 63.6216, -20.0285],
  ['live-road-landmark-skogar', 'Skógar', 63.527, -19.4944],
  ['live-road-landmark-myrdalssandur', 'Mýrdalssandur', 63.53075, -18.88395],
  ['live-road-landmark-lomagnupur', 'Lómagnúpur', 63.95745, -17.55503],
  ['live-road-landmark-gigjukvisl', 'Gígjukvísl', 63.93622, -17.35027],
  ['live-road-landmark-skaftafell', 'Skaftafell', 64.01823, -16.98845],
  ['live-road-landmark-kvisker', 'Kvísker', 63.9596, -16.4244],
  ['live-road-landmark-jokulsarlon', 'Jökulsárlón', 64.0484, -16.17918],
  ['live-road-landmark-fagridalur', 'Fagridalur', 65.1264, -14.3327],
  ['live-road-landmark-grundartangi', 'Grundartangi', 64.3563, -21.805967],
  ['live-road-landmark-hafnarfjall', 'Hafnarfjall', 64.465117, -21.96405],
  ['live-road-landmark-litli-kroppur', 'Litli-Kroppur', 64.638183, -21.4492],
  ['live-road-landmark-sveinatunga', 'Sveinatunga', 64.84295, -21.269167],
  ['live-road-landmark-holtavorduheidi', 'Holtavörðuheiði', 64.989933, -21.057783],
  ['live-road-landmark-brattabrekka', 'Brattabrekka', 64.866317, -21.517767],
  ['live-road-landmark-haffjardara', 'Haffjarðará', 64.841883, -22.321233],
  ['live-road-landmark-frodarheidi', 'Fróðárheiði', 64.848017, -23.479883],
  ['live-road-landmark-vatnsskard', 'Vatnsskarð', 65.5085, -19.6945],
  ['live-road-landmark-horgarsveit', 'Hörgársveit', 65.75847, -18.232225],
  ['live-road-landmark-mulagong', 'Múlagöng', 66.0786, -18.5719],
  ['live-road-landmark-hedinsfjardargong', 'Héðinsfjarðargöng', 66.094, -18.7972],
  ['live-road-landmark-vadlaheidargong', 'Vaðlaheiðargöng', 65.7139, -17.959],
  ['live-road-landmark-ljosavatnsskard', 'Ljósavatnsskarð', 65.7137, -17.6408],
  ['live-road-landmark-myvatnsoeraefi', 'Mývatnsöræfi', 65.6576, -16.5006],
  ['live-road-landmark-biskupshals', 'Biskupsháls', 65.54, -15.932],
  ['live-road-landmark-jokuldalur', 'Jökuldalur', 65.3019, -15.2237],
  ['live-road-landmark-fjardarheidi', 'Fjarðarheiði', 65.2661, -14.259],
  ['live-road-landmark-oxi', 'Öxi', 64.8257, -14.6573],
  ['live-road-landmark-hamarsfjordur', 'Hamarsfjörður', 64.6558, -14.4527],
  ['live-road-landmark-jokulsa-i-loni', 'Jökulsá í Lóni', 64.421808, -14.878144],
  ['live-road-landmark-almannaskardsgong', 'Almannaskarðsgöng', 64.29183, -15.028],
  ['live-road-landmark-throskuldar', 'Þröskuldar', 65.5524, -21.833],
  ['live-road-landmark-steingrimsfjardarheidi', 'Steingrímsfjarðarheiði', 65.7503, -22.1291],
  ['live-road-landmark-gemlufallsheidi', 'Gemlufallsheiði', 65.94, -23.4364],
  ['live-road-landmark-kleifaheidi', 'Kleifaheiði', 65.5172, -23.7211],
  ['live-road-landmark-miklidalur', 'Miklidalur', 65.5807, -23.8552],
  ['live-road-landmark-halfdan', 'Hálfdán', 65.6444, -23.7106],
  ['live-road-landmark-klettshals', 'Klettsháls', 65.655, -22.6088],
  ['live-road-landmark-botn-sugandafirdi', 'Botn í Súgandafirði', 66.0808, -23.3733],];

function fromLocation(location: CatalogueLocation, kind: 'place' | 'imo-station'): CatalogueCheckpointCandidate {
  return {
    id: `live-${location.locationId}`,
    type: 'place',
    name: location.name,
    latitude: location.latitude,
    longitude: location.longitude,
    kind,
    spacingPriority: 0,
    preserveWithinSpacing: false,
  };
}

function landmark([id, name, latitude, longitude]: LandmarkRow, index: number): CatalogueCheckpointCandidate {
  return {
    id,
    type: 'road-landmark',
    name,
    latitude,
    longitude,
    kind: 'road-landmark',
    spacingPriority: index < 2 ? 0 : 100,
    preserveWithinSpacing: index >= 3,
  };
}

export function buildLiveCheckpointCatalogue(locations: readonly CatalogueLocation[] = LOCATION_CATALOGUE): CatalogueCheckpointCandidate[] {
  const places = locations.filter((l) => (l.kind ?? 'place') === 'place').map((l) => fromLocation(l, 'place'));
  const stations = CHECKPOINT_STATIONS.flatMap((id) => {
    const station = locations.find((l) => l.kind === 'imo-station' && l.stationId === id);
    return station ? [fromLocation(station, 'imo-station')] : [];
  });
  return [...places, ...stations, ...LANDMARKS.map(landmark)];
}

export const LIVE_CHECKPOINT_CATALOGUE: readonly CatalogueCheckpointCandidate[] = Object.freeze(buildLiveCheckpointCatalogue());
