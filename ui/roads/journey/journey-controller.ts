// Runs journey requests for the panel: place slots, submit, cancel, and the
// stages from routing to the result. Only the newest submit may write to the
// panel; every write checks that it is still the active one.

import { isAbortError } from '../../core/helpers';
import type { JourneyMode } from '../../core/boot';
import { gatherJourneyResult, journeyCheckpoints } from './journey-data';
import { unknownAssessment, type AssessJourney } from './journey-assessment';
import { checkJourneyRequest, routeFromOutcome } from './journey-request';
import type { JourneyProviders, JourneyResult, Place, PlaceSlot, PlaceSlotName, RoutingOutcome } from './model';
import { PlaceSlots } from './place-slots';

/** What the controller asks of the panel. A text of null means the state's own localised text. */
export interface JourneyPanelPort {
  setMode(mode: JourneyMode): void;
  renderSelection(slots: Readonly<Record<PlaceSlotName, PlaceSlot>>): void;
  setSubmitEnabled(enabled: boolean): void;
  showIdle(): void;
  showLoading(): void;
  /** null: the text asking to pick both places from the suggestions. */
  showInvalid(text: string | null): void;
  showRouteNotFound(text: string | null): void;
  showProviderFailure(text: string | null, key?: string): void;
  showAborted(text: string | null): void;
  showResult(result: JourneyResult): void;
}

export const JOURNEY_CANCELLED = 'Journey route request was cancelled.';

export type JourneyResultListener = (result: JourneyResult) => void;

export class JourneyController {
  private readonly slots: PlaceSlots;
  private active: AbortController | null = null;
  private readonly listeners = new Set<JourneyResultListener>();
  private latest: JourneyResult | null = null;

  constructor(
    private readonly panel: JourneyPanelPort,
    private readonly mode: JourneyMode,
    private readonly providers: JourneyProviders,
    private readonly assess: AssessJourney = unknownAssessment,
  ) {
    this.slots = new PlaceSlots(providers.placeSearchProvider, () => this.renderSlots());
  }

  start(): void {
    this.panel.setMode(this.mode);
    this.renderSlots();
    this.panel.showIdle();
  }

  stop(): void {
    this.active?.abort();
    this.active = null;
    this.slots.stop();
    this.listeners.clear();
  }

  /** The last result shown, if any. */
  get result(): JourneyResult | null {
    return this.latest;
  }

  subscribe(listener: JourneyResultListener): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  onQueryChange(slot: PlaceSlotName, text: string): Promise<void> {
    return this.slots.query(slot, text);
  }

  onSelectSuggestion(slot: PlaceSlotName, placeId: string): void {
    this.slots.select(slot, placeId);
  }

  onSwap(): void {
    this.slots.swap();
  }

  onCancel(): void {
    this.active?.abort();
  }

  async onSubmit(): Promise<void> {
    const readiness = this.slots.readiness();
    if (readiness.status !== 'ready') {
      this.panel.showInvalid(readiness.status === 'place-resolution-failed' ? readiness.messages.join(' ') : null);
      return;
    }
    this.active?.abort();
    const controller = new AbortController();
    this.active = controller;
    const { signal } = controller;
    const current = (): boolean => this.active === controller;
    this.panel.showLoading();

    const { origin, destination, via } = readiness;
    const errors = checkJourneyRequest({ origin, destination, via });
    if (errors.length > 0) {
      this.finish(controller);
      this.panel.showInvalid(errors.map((e) => e.message).join(' '));
      return;
    }

    const outcome = await this.routeOnce(origin, destination, via, signal);
    if (!current()) return;
    if (!outcome.ok) {
      this.finish(controller);
      if (outcome.reason === 'route-not-found') this.panel.showRouteNotFound(outcome.message);
      else if (outcome.reason === 'aborted') this.panel.showAborted(outcome.message);
      else this.panel.showProviderFailure(outcome.message);
      return;
    }
    const built = routeFromOutcome(outcome, origin, destination, via);
    if (!built.ok) {
      this.finish(controller);
      this.panel.showProviderFailure(built.message);
      return;
    }

    try {
      const stage = await journeyCheckpoints(built.route, this.providers, signal);
      if (!current()) return;
      if (!stage.ok) {
        this.finish(controller);
        this.panel.showProviderFailure(null, 'journey.checkpoints.failure');
        return;
      }
      const result = await gatherJourneyResult(built.route, stage.checkpoints, this.providers, this.assess, signal);
      if (!current()) return;
      this.finish(controller);
      this.latest = result;
      this.panel.showResult(result);
      for (const listener of [...this.listeners]) listener(result);
    } catch (error) {
      if (!current()) return;
      this.finish(controller);
      if (isAbortError(error) || signal.aborted) this.panel.showAborted(JOURNEY_CANCELLED);
      else this.panel.showProviderFailure(error instanceof Error ? error.message : String(error));
    }
  }

  /** The routing answer, or "aborted" as soon as the signal aborts, whether or not the provider listens. */
  private async routeOnce(origin: Place, destination: Place, via: readonly Place[], signal: AbortSignal): Promise<RoutingOutcome> {
    const cancelled: RoutingOutcome = { ok: false, reason: 'aborted', message: JOURNEY_CANCELLED };
    if (signal.aborted) return cancelled;
    let onAbort = (): void => {};
    const aborted = new Promise<RoutingOutcome>((resolve) => {
      onAbort = () => resolve(cancelled);
      signal.addEventListener('abort', onAbort, { once: true });
    });
    try {
      return await Promise.race([this.providers.routingProvider.route(origin, destination, signal, via), aborted]);
    } catch (error) {
      return { ok: false, reason: 'provider-failure', message: error instanceof Error ? error.message : String(error) };
    } finally {
      signal.removeEventListener('abort', onAbort);
    }
  }

  private finish(controller: AbortController): void {
    if (this.active === controller) this.active = null;
  }

  private renderSlots(): void {
    this.panel.renderSelection({ origin: this.slots.get('origin'), via: this.slots.get('via'), destination: this.slots.get('destination') });
    this.panel.setSubmitEnabled(this.slots.readiness().status === 'ready');
  }
}
