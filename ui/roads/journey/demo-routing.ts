// Demonstration routing: a 400 ms delay, one pair that is "unavailable", and
// the fixture routes keyed by origin and destination (stopovers ignored).

import { DEMO_ROUTES } from './demo-data';
import type { Place, RoutingOutcome, RoutingProvider } from './model';

export const DEMO_ROUTING_DELAY_MS = 400;

export class FixtureRoutingProvider implements RoutingProvider {
  route(origin: Place, destination: Place, signal: AbortSignal): Promise<RoutingOutcome> {
    if (signal.aborted) {
      return Promise.resolve({ ok: false, reason: 'aborted', message: 'Journey route request was aborted before the fixture provider ran.' });
    }
    const route = DEMO_ROUTES.get(`${origin.id}->${destination.id}`);
    if (!route) {
      return Promise.resolve({ ok: false, reason: 'route-not-found', message: `No fixture route exists from '${origin.id}' to '${destination.id}'.` });
    }
    return Promise.resolve(route);
  }
}

export class UnavailablePairRoutingProvider implements RoutingProvider {
  constructor(private readonly inner: RoutingProvider) {}

  route(origin: Place, destination: Place, signal: AbortSignal, via: readonly Place[]): Promise<RoutingOutcome> {
    if (origin.id === 'reykjavik' && destination.id === 'egilsstadir') {
      return Promise.reject(new Error('Demo routing service is unavailable for this pair.'));
    }
    return this.inner.route(origin, destination, signal, via);
  }
}

export class DelayedRoutingProvider implements RoutingProvider {
  constructor(
    private readonly inner: RoutingProvider,
    private readonly delayMs = DEMO_ROUTING_DELAY_MS,
  ) {}

  async route(origin: Place, destination: Place, signal: AbortSignal, via: readonly Place[]): Promise<RoutingOutcome> {
    const cancelled: RoutingOutcome = { ok: false, reason: 'aborted', message: 'Journey route request was cancelled.' };
    if (signal.aborted) return cancelled;
    const waited = await new Promise<boolean>((resolve) => {
      const onAbort = (): void => {
        clearTimeout(timer);
        resolve(false);
      };
      const timer = setTimeout(() => {
        signal.removeEventListener('abort', onAbort);
        resolve(true);
      }, this.delayMs);
      signal.addEventListener('abort', onAbort, { once: true });
    });
    if (!waited) return cancelled;
    return this.inner.route(origin, destination, signal, via);
  }
}

export function createDemoRoutingProvider(): RoutingProvider {
  return new DelayedRoutingProvider(new UnavailablePairRoutingProvider(new FixtureRoutingProvider()));
}
