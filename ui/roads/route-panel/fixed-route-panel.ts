// The developer's fixed route panel and its loader, in their two boot slots:
// the panel is mounted in every build and shown, and the loader started,
// only with developer tools on and `?developer=1&route=1`.
import type { Controller, DataLoadingController } from '../../core/boot';
import { ListenerGroup } from '../../core/helpers';
import { LANGUAGE_CHANGE_EVENT, localization } from '../../core/i18n';
import { UNITS_CHANGE_EVENT } from '../../core/units';
import { createWeatherProviderEngine } from '../../weather/providers';
import { RoadStatusProvider } from '../road-weather';
import { buildFixedRoute } from './fixed-route';
import type { Translate } from './route-assessment';
import { RoutePanelView } from './route-panel-view';
import { FixedRouteRuntime, type RouteRuntimeParts } from './route-runtime';

export interface FixedRouteOptions {
  developerTools: boolean;
  query: URLSearchParams;
  weather?: RouteRuntimeParts['weather'];
  roads?: RouteRuntimeParts['roads'];
}

const t: Translate = (key, params) => localization.t(key, params);
const language = (): string => localization.getLanguage();

export class FixedRoutePanel implements DataLoadingController {
  readonly runtime: FixedRouteRuntime;
  private readonly view: RoutePanelView;
  private readonly listeners = new ListenerGroup();
  private readonly wanted: boolean;

  constructor(options: FixedRouteOptions) {
    const route = buildFixedRoute();
    this.wanted = options.developerTools && options.query.get('developer') === '1' && options.query.get('route') === '1';
    this.view = new RoutePanelView(route, t, language);
    this.runtime = new FixedRouteRuntime({ route, view: this.view, t, language, weather: options.weather ?? liveWeather(), roads: options.roads ?? new RoadStatusProvider() });
  }

  shouldLoadData(): boolean {
    return this.wanted;
  }

  start(): void {
    const content = document.querySelector('.scene-content');
    if (!content || this.view.element.isConnected) return;
    content.append(this.view.element);
    this.view.element.hidden = !this.wanted;
    this.listeners.add(window, LANGUAGE_CHANGE_EVENT, () => this.runtime.render());
    this.listeners.add(window, UNITS_CHANGE_EVENT, () => this.runtime.render());
  }

  stop(): void {
    this.listeners.removeAll();
    this.runtime.stop();
    this.view.element.remove();
  }
}

function liveWeather(): RouteRuntimeParts['weather'] {
  const engine = createWeatherProviderEngine();
  engine.setActiveProvider('open-meteo');
  return engine;
}

/** Runs the panel's one refresh; stopping it aborts what is still on its way. */
export class FixedRouteAssessmentLoader implements Controller {
  constructor(private readonly panel: FixedRoutePanel) {}

  start(): void {
    void this.panel.runtime.start();
  }

  stop(): void {
    this.panel.runtime.stop();
  }
}
