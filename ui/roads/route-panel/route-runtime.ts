// One refresh per start: weather and road status of the whole route at once,
// then warnings, judgement and the panel. A result after stop is dropped.
import { errorText, isAbortError } from '../../core/helpers';
import type { FixedRoute } from './fixed-route';
import { deriveWarnings, judgeRoute, type Translate } from './route-assessment';
import { fetchRouteConditions, type CurrentWeatherSource, type RoadStatusSource, type RouteConditions } from './route-conditions';
import type { RoutePanelView } from './route-panel-view';

export interface RouteRuntimeParts {
  route: FixedRoute;
  weather: CurrentWeatherSource;
  roads: RoadStatusSource;
  view: RoutePanelView;
  t: Translate;
  language: () => string;
}

export class FixedRouteRuntime {
  private controller: AbortController | null = null;
  private started = false;
  private conditions: RouteConditions | null = null;
  private failure: string | null = null;

  constructor(private readonly parts: RouteRuntimeParts) {}

  /** Settles when the refresh has been shown (or dropped). */
  start(): Promise<void> {
    if (this.started) return Promise.resolve();
    this.started = true;
    this.controller = new AbortController();
    return this.refresh(this.controller.signal);
  }

  stop(): void {
    this.controller?.abort();
    this.controller = null;
  }

  /** Writes the panel again from what is held (a language change). */
  render(): void {
    const { view } = this.parts;
    if (this.conditions) this.show(this.conditions);
    else if (this.failure !== null) view.setError(this.failure);
  }

  private async refresh(signal: AbortSignal): Promise<void> {
    const { route, weather, roads, view } = this.parts;
    view.setLoading();
    try {
      const conditions = await fetchRouteConditions(route, weather, roads, signal);
      if (signal.aborted) return;
      this.conditions = conditions;
      this.show(conditions);
    } catch (error) {
      if (signal.aborted || isAbortError(error)) return;
      this.failure = errorText(error);
      view.setError(this.failure);
    }
  }

  private show(conditions: RouteConditions): void {
    const { route, view, t, language } = this.parts;
    const warnings = deriveWarnings(route, conditions.roads, conditions.weather, t, language());
    view.setData(conditions.weather, conditions.roads, warnings, judgeRoute(route, conditions.roads, conditions.weather, warnings, t));
  }
}
