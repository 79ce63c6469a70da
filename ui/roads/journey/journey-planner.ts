// The journey planner in its boot slot: the panel, its controller and the
// mode's providers, started together and released together.

import type { JourneyMode } from '../../core/boot';
import { journeyMapLink, type JourneyMapLink } from './journey-map-link';
import { JourneyController, type JourneyResultListener } from './journey-controller';
import { JourneyPanel, type JourneyPanelOptions } from './journey-panel';
import { assessJourney } from '../assessment';
import { JourneyResultView } from '../view';
import type { AssessJourney } from './journey-assessment';
import type { JourneyProviders, JourneyResult } from './model';
import { createJourneyProviders } from './provider-sets';

export interface JourneyPlannerOptions extends JourneyPanelOptions {
  readonly providers?: JourneyProviders;
  readonly assess?: AssessJourney;
  readonly mapLink?: JourneyMapLink;
}

export class JourneyPlanner {
  readonly panel: JourneyPanel;
  readonly controller: JourneyController;
  private started = false;
  private readonly mapLink: JourneyMapLink;
  private detachMap: (() => void) | null = null;

  constructor(mode: JourneyMode, options: JourneyPlannerOptions = {}) {
    this.mapLink = options.mapLink ?? journeyMapLink;
    this.panel = new JourneyPanel({
      createResultView: (host) => new JourneyResultView(host),
      onShowMap: (result) => this.mapLink.open(result),
      ...options,
    });
    this.controller = new JourneyController(this.panel, mode, options.providers ?? createJourneyProviders(mode), options.assess ?? assessJourney);
    this.panel.bindDelegate(this.controller);
  }

  start(): void {
    if (this.started) return;
    this.started = true;
    this.panel.start();
    this.controller.start();
    this.detachMap = this.mapLink.attachPlanner(this);
  }

  stop(): void {
    this.started = false;
    this.detachMap?.();
    this.detachMap = null;
    this.controller.stop();
    this.panel.stop();
  }

  show(): void {
    this.panel.show();
  }

  hide(): void {
    this.panel.hide();
  }

  subscribe(listener: JourneyResultListener): () => void {
    return this.controller.subscribe(listener);
  }

  get latestResult(): JourneyResult | null {
    return this.controller.result;
  }

  setMapAvailable(available: boolean): void {
    this.panel.setMapAvailable(available);
  }
}
