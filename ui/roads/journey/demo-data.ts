// The built-in demonstration data: five places, one route and its three towns.

import type { CheckpointCandidate, Place, RoutingOutcome } from './model';

export const DEMO_PLACES: readonly Place[] = [
  { id: 'reykjavik', name: 'Reykjavík', latitude: 64.1466, longitude: -21.9426 },
  { id: 'reykjavik-vesturbaer', name: 'Reykjavík — Vesturbær', latitude: 64.1479, longitude: -21.9661 },
  { id: 'akureyri', name: 'Akureyri', latitude: 65.6885, longitude: -18.1262 },
  { id: 'isafjordur', name: 'Ísafjörður', latitude: 66.0748, longitude: -23.134 },
  { id: 'egilsstadir', name: 'Egilsstaðir', latitude: 65.2669, longitude: -14.3948 },
];

type FixtureRoute = Extract<RoutingOutcome, { ok: true }>;

/** Keyed "originId->destinationId". */
export const DEMO_ROUTES: ReadonlyMap<string, FixtureRoute> = new Map([
  [
    'reykjavik->akureyri',
    {
      ok: true,
      points: [
        { latitude: 64.1466, longitude: -21.9426 },
        { latitude: 64.5383, longitude: -21.9206 },
        { latitude: 64.7671, longitude: -21.551 },
        { latitude: 65.66, longitude: -20.2808 },
        { latitude: 65.6885, longitude: -18.1262 },
      ],
      totalDistanceMeters: 386_000,
      estimatedDurationSeconds: 19_800,
    },
  ],
]);

export const DEMO_CHECKPOINT_CANDIDATES: readonly CheckpointCandidate[] = [
  { id: 'demo-borgarnes', type: 'place', name: 'Borgarnes', latitude: 64.5383, longitude: -21.9206 },
  { id: 'demo-bifrost', type: 'place', name: 'Bifröst', latitude: 64.7671, longitude: -21.551 },
  { id: 'demo-blonduos', type: 'place', name: 'Blönduós', latitude: 65.66, longitude: -20.2808 },
];
