// The panel's result section: heading, distance, duration and map button, then
// the journey result view. Without a result view it lists the checkpoints.

import type { JourneyResult } from './model';

export interface ResultView {
  render(result: JourneyResult): void;
  clear(): void;
  destroy(): void;
}

export type ResultViewFactory = (host: HTMLElement) => ResultView;

export class JourneyResultSection {
  readonly element: HTMLElement;
  readonly mapButton: HTMLButtonElement;
  private readonly heading: HTMLElement;
  private readonly distance: HTMLElement;
  private readonly duration: HTMLElement;
  private readonly checkpoints: HTMLOListElement;
  private readonly view: ResultView | null;
  private shown: JourneyResult | null = null;

  constructor(doc: Document, t: (key: string) => string, createView?: ResultViewFactory) {
    const make = <K extends keyof HTMLElementTagNameMap>(tag: K, className: string): HTMLElementTagNameMap[K] => {
      const element = doc.createElement(tag);
      element.className = className;
      return element;
    };
    const labelled = (key: string, value: HTMLElement): HTMLElement => {
      const figure = make('div', 'journey-panel__figure');
      const label = make('span', 'journey-panel__figure-label');
      label.dataset.i18n = key;
      label.textContent = t(key);
      figure.append(label, value);
      return figure;
    };
    this.element = make('section', 'journey-panel__result');
    this.element.dataset.journeyResult = '';
    this.element.hidden = true;
    this.heading = make('h3', 'journey-panel__heading');
    this.heading.dataset.journeyHeading = '';
    this.distance = make('strong', 'journey-panel__figure-value');
    this.distance.dataset.journeyTotalDistance = '';
    this.duration = make('strong', 'journey-panel__figure-value');
    this.duration.dataset.journeyDuration = '';
    this.mapButton = make('button', 'journey-panel__map');
    this.mapButton.type = 'button';
    this.mapButton.dataset.journeyMap = '';
    this.mapButton.dataset.i18n = 'journey.showMap';
    this.mapButton.textContent = t('journey.showMap');
    const summary = make('div', 'journey-panel__summary');
    summary.append(labelled('journey.distance', this.distance), labelled('journey.durationLabel', this.duration), this.mapButton);
    const host = make('div', 'journey-panel__result-view');
    host.dataset.journeyResultView = '';
    this.checkpoints = make('ol', 'journey-panel__checkpoints');
    this.checkpoints.dataset.journeyCheckpoints = '';
    this.checkpoints.dataset.i18nAriaLabel = 'journey.checkpoints.title';
    this.checkpoints.setAttribute('aria-label', t('journey.checkpoints.title'));
    this.element.append(this.heading, summary, host);
    this.view = createView ? createView(host) : null;
    if (!this.view) host.append(this.checkpoints);
  }

  get current(): JourneyResult | null {
    return this.shown;
  }

  show(result: JourneyResult, distanceText: string, durationText: string): void {
    this.shown = result;
    this.heading.textContent = `${result.route.origin.name} → ${result.route.destination.name}`;
    this.writeFigures(distanceText, durationText);
    if (this.view) this.view.render(result);
    else {
      this.checkpoints.replaceChildren(
        ...result.checkpoints.map((checkpoint) => {
          const item = this.checkpoints.ownerDocument.createElement('li');
          item.className = `journey-panel__checkpoint journey-panel__checkpoint--${checkpoint.type}`;
          item.dataset.journeyCheckpoint = checkpoint.id;
          item.textContent = checkpoint.name;
          return item;
        }),
      );
    }
    this.element.hidden = false;
  }

  writeFigures(distanceText: string, durationText: string): void {
    this.distance.textContent = distanceText;
    this.duration.textContent = durationText;
  }

  hide(): void {
    this.shown = null;
    this.element.hidden = true;
    this.view?.clear();
    this.checkpoints.replaceChildren();
  }

  destroy(): void {
    this.view?.destroy();
  }
}
