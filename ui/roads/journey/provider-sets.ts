// The providers of each journey mode. Demo touches no network; live searches
// the catalogue, routes through the routing setting's Valhalla service and
// takes the assessment's live providers, which share one matcher so a route
// is matched once.

import { settings } from '../../core/config';
import type { JourneyMode } from '../../core/boot';
import { createDemoJourneyProviders, createLiveJourneyProviders } from '../assessment';
import { createAttributionSource } from '../matching';
import { DEMO_CHECKPOINT_CANDIDATES } from './demo-data';
import { createDemoRoutingProvider } from './demo-routing';
import { LiveCheckpointCandidateProvider } from './live-candidates';
import type { JourneyProviders } from './model';
import { DemoPlaceSearchProvider, LivePlaceSearchProvider } from './place-search';
import { ValhallaRoutingProvider } from './valhalla-routing';

type OptionalProviders = Omit<Partial<JourneyProviders>, 'placeSearchProvider' | 'routingProvider' | 'checkpointCandidates' | 'checkpointCandidateProvider'>;

export function createDemoProviderSet(optional: OptionalProviders = createDemoJourneyProviders()): JourneyProviders {
  return {
    ...optional,
    placeSearchProvider: new DemoPlaceSearchProvider(),
    routingProvider: createDemoRoutingProvider(),
    checkpointCandidates: DEMO_CHECKPOINT_CANDIDATES,
  };
}

export function createLiveProviderSet(
  optional: OptionalProviders = createLiveJourneyProviders(createAttributionSource()),
  routingBaseUrl: string = settings.routing_base_url,
): JourneyProviders {
  return {
    ...optional,
    placeSearchProvider: new LivePlaceSearchProvider(),
    routingProvider: new ValhallaRoutingProvider(routingBaseUrl === '' ? {} : { baseUrl: routingBaseUrl }),
    checkpointCandidates: [],
    checkpointCandidateProvider: new LiveCheckpointCandidateProvider(),
  };
}

export function createJourneyProviders(mode: JourneyMode): JourneyProviders {
  return mode === 'demo' ? createDemoProviderSet() : createLiveProviderSet();
}
