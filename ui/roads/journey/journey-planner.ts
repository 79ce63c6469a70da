// The journey planner in its boot slot: the panel, its controller and the
// mode's providers, started together and released together.

import type { JourneyMode } from '../../core/boot';
import { JourneyController, type JourneyResultListener } from './journey-controller';
import { JourneyPanel, type JourneyPanelOptions } from './journey-panel';
import { assessJourney } from '../assessment';
import { JourneyResultView } from '../view';
import type { AssessJourney } from './journey-assessment';
import type { JourneyProviders } from './model';
import { createJourneyProviders } from './provider-sets';

export interface JourneyPlannerOptions extends JourneyPanelOptions {
  readonly providers?: JourneyProviders;
  readonly assess?: AssessJourney;
}

export class JourneyPlanner {
  readonly panel: JourneyPanel;
  readonly controller: JourneyController;
  private started = false;

  constructor(mode: JourneyMode, options: JourneyPlannerOptions = {}) {
    this.panel = new JourneyPanel({ createResultView: (host) => new JourneyResultView(host), ...options });
    this.controller = new JourneyController(this.panel, mode, options.providers ?? createJourneyProviders(mode), options.assess ?? assessJourney);
    this.panel.bindDelegate(this.controller);
  }

  start(): void {
    if (this.started) return;
    this.started = true;
    this.panel.start();
    this.controller.start();
  }

  stop(): void {
    this.started = false;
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
}
