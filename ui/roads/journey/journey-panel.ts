// The journey panel `#journey-panel`: header, the three place fields, submit and
// cancel, the state message and the result section. Elements are built once.

import { settings } from '../../core/config';
import { localization } from '../../core/i18n';
import { LANGUAGE_CHANGE_EVENT } from '../../core/i18n';
import { separatorFor, units, UNITS_CHANGE_EVENT } from '../../core/units';
import { ListenerGroup } from '../../core/helpers';
import type { JourneyMode } from '../../core/boot';
import type { JourneyPanelPort } from './journey-controller';
import { JourneyField, type FieldDelegate } from './journey-field';
import { formatJourneyDistance, formatJourneyDuration } from './journey-format';
import { JourneyResultSection, type ResultViewFactory } from './journey-result-section';
import type { JourneyResult, PlaceSlot, PlaceSlotName } from './model';

export interface JourneyPanelDelegate extends FieldDelegate {
  onSwap(): void;
  onSubmit(): unknown;
  onCancel(): void;
}

export type JourneyPanelState = 'idle' | 'loading' | 'invalid' | 'route-not-found' | 'provider-failure' | 'aborted' | 'success';

export interface JourneyPanelOptions {
  readonly document?: Document;
  readonly search?: string;
  readonly createResultView?: ResultViewFactory;
  readonly onShowMap?: (result: JourneyResult, button: HTMLButtonElement) => void;
}

const t = (key: string): string => localization.t(key);

export class JourneyPanel implements JourneyPanelPort {
  readonly element: HTMLElement;
  private readonly fields: Record<PlaceSlotName, JourneyField>;
  private readonly modeBadge: HTMLElement;
  private readonly submit: HTMLButtonElement;
  private readonly cancel: HTMLButtonElement;
  private readonly message: HTMLElement;
  private readonly detail: HTMLElement;
  private readonly result: JourneyResultSection;
  private readonly listeners = new ListenerGroup();
  private delegate: JourneyPanelDelegate | null = null;
  private started = false;

  constructor(private readonly options: JourneyPanelOptions = {}) {
    const doc = options.document ?? document;
    const make = <K extends keyof HTMLElementTagNameMap>(tag: K, className: string, key?: string): HTMLElementTagNameMap[K] => {
      const element = doc.createElement(tag);
      element.className = className;
      if (key) {
        element.dataset.i18n = key;
        element.textContent = t(key);
      }
      return element;
    };
    this.element = make('section', 'journey-panel');
    this.element.id = 'journey-panel';
    this.element.dataset.journeyPanel = 'shell';
    this.element.dataset.journeyState = 'idle';
    this.element.dataset.journeyMode = 'demo';
    this.element.dataset.i18nAriaLabel = 'journey.ariaLabel';
    this.element.setAttribute('aria-label', t('journey.ariaLabel'));
    this.element.hidden = true;

    const header = make('header', 'journey-panel__header');
    const titles = make('div', 'journey-panel__titles');
    titles.append(make('p', 'journey-panel__eyebrow', 'journey.eyebrow'), make('h2', 'journey-panel__title', 'journey.title'));
    this.modeBadge = make('span', 'journey-panel__mode', 'journey.mode.demo');
    this.modeBadge.dataset.journeyMode = 'demo';
    header.append(titles, this.modeBadge);

    const form = make('form', 'journey-panel__form');
    form.dataset.journeyForm = '';
    form.noValidate = true;
    const delegate = (): JourneyPanelDelegate | null => this.delegate;
    this.fields = {
      origin: new JourneyField(doc, 'origin', delegate, t),
      via: new JourneyField(doc, 'via', delegate, t),
      destination: new JourneyField(doc, 'destination', delegate, t),
    };
    const swap = make('button', 'journey-panel__swap');
    swap.type = 'button';
    swap.textContent = '⇄';
    swap.dataset.journeySwap = '';
    swap.dataset.i18nAriaLabel = 'journey.swap';
    swap.setAttribute('aria-label', t('journey.swap'));
    swap.title = t('journey.swap');
    this.submit = make('button', 'journey-panel__submit', 'journey.submit');
    this.submit.type = 'submit';
    this.submit.dataset.journeySubmit = '';
    this.submit.disabled = true;
    this.cancel = make('button', 'journey-panel__cancel', 'journey.cancel');
    this.cancel.type = 'button';
    this.cancel.dataset.journeyCancel = '';
    this.cancel.hidden = true;
    const actions = make('div', 'journey-panel__actions');
    actions.append(this.submit, this.cancel);
    form.append(this.fields.origin.element, swap, this.fields.via.element, this.fields.destination.element, actions);

    this.message = make('p', 'journey-panel__message');
    this.message.dataset.journeyMessage = '';
    this.message.setAttribute('role', 'status');
    this.message.hidden = true;
    this.detail = make('p', 'journey-panel__message-detail');
    this.detail.dataset.journeyMessageDetail = '';
    this.detail.hidden = true;

    this.result = new JourneyResultSection(doc, t, options.createResultView);
    // No map to open: no button that does nothing.
    this.result.mapButton.hidden = true;
    this.result.mapButton.addEventListener('click', () => {
      const shown = this.result.current;
      if (shown) this.options.onShowMap?.(shown, this.result.mapButton);
    });

    const link = make('a', 'journey-panel__umferdin', 'journey.umferdinLink');
    link.href = settings.umferdin_base_url;
    link.target = '_blank';
    link.rel = 'noopener noreferrer';
    link.referrerPolicy = 'no-referrer';

    this.element.append(header, form, this.message, this.detail, this.result.element, link);

    form.addEventListener('submit', (event) => {
      event.preventDefault();
      void this.delegate?.onSubmit();
    });
    swap.addEventListener('click', () => this.delegate?.onSwap());
    this.cancel.addEventListener('click', () => this.delegate?.onCancel());
  }

  bindDelegate(delegate: JourneyPanelDelegate): void {
    this.delegate = delegate;
  }

  start(): void {
    if (this.started) return;
    this.started = true;
    const doc = this.element.ownerDocument;
    (doc.querySelector('.scene-content') ?? doc.body).append(this.element);
    const query = new URLSearchParams(this.options.search ?? doc.defaultView?.location.search ?? '');
    if (query.get('developer') === '1' && query.get('journey') === '1') this.show();
    const rewrite = (): void => this.refreshTexts();
    this.listeners.add(window, LANGUAGE_CHANGE_EVENT, rewrite);
    this.listeners.add(window, UNITS_CHANGE_EVENT, rewrite);
  }

  stop(): void {
    this.started = false;
    this.listeners.removeAll();
    this.result.destroy();
    this.element.remove();
  }

  show(): void {
    this.element.hidden = false;
  }

  hide(): void {
    this.element.hidden = true;
  }

  get state(): JourneyPanelState {
    return this.element.dataset.journeyState as JourneyPanelState;
  }

  setMode(mode: JourneyMode): void {
    this.element.dataset.journeyMode = mode;
    this.modeBadge.dataset.journeyMode = mode;
    this.modeBadge.dataset.i18n = `journey.mode.${mode}`;
    this.modeBadge.textContent = t(`journey.mode.${mode}`);
  }

  renderSelection(slots: Readonly<Record<PlaceSlotName, PlaceSlot>>): void {
    for (const slot of ['origin', 'via', 'destination'] as const) this.fields[slot].render(slots[slot]);
  }

  setMapAvailable(available: boolean): void {
    this.result.mapButton.hidden = !(available && this.options.onShowMap);
  }

  setSubmitEnabled(enabled: boolean): void {
    this.submit.disabled = !enabled;
  }

  showIdle(): void {
    this.setState('idle', null, null);
  }

  showLoading(): void {
    this.setState('loading', 'journey.loading', null);
  }

  showInvalid(text: string | null): void {
    if (text === null || text === '') this.setState('invalid', 'journey.validation.selectPlaces', null);
    else this.setState('invalid', null, text, true);
  }

  showRouteNotFound(text: string | null): void {
    this.setState('route-not-found', 'journey.routeNotFound', text);
  }

  showProviderFailure(text: string | null, key = 'journey.providerFailure'): void {
    this.setState('provider-failure', key, text);
  }

  showAborted(text: string | null): void {
    this.setState('aborted', 'journey.aborted', text);
  }

  showResult(result: JourneyResult): void {
    this.setState('success', null, null);
    this.result.show(result, this.distanceText(result.route.totalDistanceMeters), this.durationText(result.route.estimatedDurationSeconds));
  }

  /**
   * The message is the state's own text in the user's language; a text the
   * planner or the service gave is shown below it as it came (for the invalid
   * state, which has no text of its own, as the message).
   */
  private setState(state: JourneyPanelState, key: string | null, given: string | null, givenIsMessage = false): void {
    this.element.dataset.journeyState = state;
    this.cancel.hidden = state !== 'loading';
    if (state !== 'success') this.result.hide();
    if (givenIsMessage && given !== null) {
      delete this.message.dataset.i18n;
      this.message.textContent = given;
    } else if (key) {
      this.message.dataset.i18n = key;
      this.message.textContent = t(key);
    } else {
      delete this.message.dataset.i18n;
      this.message.textContent = '';
    }
    this.message.hidden = this.message.textContent === '';
    this.message.dataset.journeyMessageKind = state === 'invalid' || state === 'loading' ? state : state === 'success' || state === 'idle' ? '' : 'failure';
    const detail = !givenIsMessage && given !== null && given !== '' && given !== this.message.textContent ? given : '';
    this.detail.textContent = detail;
    this.detail.hidden = detail === '';
  }

  private distanceText(meters: number): string {
    return formatJourneyDistance(meters, units, separatorFor(localization.language));
  }

  private durationText(seconds: number): string {
    return formatJourneyDuration(seconds, t('journey.duration.hourShort'), t('journey.duration.minuteShort'));
  }

  private refreshTexts(): void {
    for (const field of Object.values(this.fields)) field.refreshStatus();
    const shown = this.result.current;
    if (shown) this.result.writeFigures(this.distanceText(shown.route.totalDistanceMeters), this.durationText(shown.route.estimatedDurationSeconds));
  }
}
