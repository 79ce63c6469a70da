// The providers of each journey mode. Demo touches no network; live searches
// the catalogue, routes through the routing setting's Valhalla service and
// takes the optional providers of the assessment, which share one matcher.

import { settings } from '../../core/config';
import type { JourneyMode } from '../../core/boot';
import { DEMO_CHECKPOINT_CANDIDATES } from './demo-data';
import { createDemoRoutingProvider } from './demo-routing';
import { LiveCheckpointCandidateProvider } from './live-candidates';
import type { JourneyProviders } from './model';
import { DemoPlaceSearchProvider, LivePlaceSearchProvider } from './place-search';
import { ValhallaRoutingProvider } from './valhalla-routing';

type OptionalProviders = Omit<Partial<JourneyProviders>, 'placeSearchProvider' | 'routingProvider' | 'checkpointCandidates' | 'checkpointCandidateProvider'>;

export function createDemoProviderSet(optional: OptionalProviders = {}): JourneyProviders {
  return {
    ...optional,
    placeSearchProvider: new DemoPlaceSearchProvider(),
    routingProvider: createDemoRoutingProvider(),
    checkpointCandidates: DEMO_CHECKPOINT_CANDIDATES,
  };
}

export function createLiveProviderSet(optional: OptionalProviders = {}, routingBaseUrl: string = settings.routing_base_url): JourneyProviders {
  return {
    ...optional,
    placeSearchProvider: new LivePlaceSearchProvider(),
    routingProvider: new ValhallaRoutingProvider(routingBaseUrl === '' ? {} : { baseUrl: routingBaseUrl }),
    checkpointCandidates: [],
    checkpointCandidateProvider: new LiveCheckpointCandidateProvider(),
  };
}

export function createJourneyProviders(mode: JourneyMode): JourneyProviders {
  if (mode === 'demo') return createDemoProviderSet();
  return createLiveProviderSet();
}
