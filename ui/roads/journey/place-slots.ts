// The three place slots: each query searched with a counter so a late answer
// for an older text is dropped, suggestions picked, origin and destination swapped.

import { errorText } from '../../core/helpers';
import type { Place, PlaceSearchProvider, PlaceSlot, PlaceSlotName } from './model';

export type Readiness =
  | { readonly status: 'ready'; readonly origin: Place; readonly destination: Place; readonly via: readonly Place[]; readonly departureTime: null }
  | { readonly status: 'place-resolution-pending' }
  | { readonly status: 'place-resolution-failed'; readonly messages: readonly string[] };

export const SLOT_NAMES: readonly PlaceSlotName[] = ['origin', 'via', 'destination'];

export class PlaceSlots {
  private slots: Record<PlaceSlotName, PlaceSlot> = { origin: { status: 'idle' }, via: { status: 'idle' }, destination: { status: 'idle' } };
  private readonly counters: Record<PlaceSlotName, number> = { origin: 0, via: 0, destination: 0 };
  private readonly searches: Partial<Record<PlaceSlotName, AbortController>> = {};

  constructor(
    private readonly provider: PlaceSearchProvider,
    private readonly onChange: () => void,
  ) {}

  get(slot: PlaceSlotName): PlaceSlot {
    return this.slots[slot];
  }

  /** A new text for a slot; resolves when its search (if any) has been applied or dropped. */
  async query(slot: PlaceSlotName, text: string): Promise<void> {
    const counter = ++this.counters[slot];
    this.searches[slot]?.abort();
    delete this.searches[slot];
    if (text.trim() === '') {
      this.set(slot, { status: 'idle' });
      return;
    }
    const controller = new AbortController();
    this.searches[slot] = controller;
    this.set(slot, { status: 'searching', query: text });
    try {
      const result = await this.provider.search(text, controller.signal);
      if (this.counters[slot] !== counter) return;
      this.set(slot, { status: 'suggestions', query: text, suggestions: result.suggestions });
    } catch (error) {
      if (this.counters[slot] !== counter) return;
      this.set(slot, { status: 'error', query: text, errorMessage: errorText(error) });
    } finally {
      if (this.searches[slot] === controller) delete this.searches[slot];
    }
  }

  select(slot: PlaceSlotName, placeId: string): boolean {
    const current = this.slots[slot];
    if (current.status !== 'suggestions' && current.status !== 'selected') return false;
    const suggestion = current.suggestions.find((s) => s.place.id === placeId);
    if (!suggestion) return false;
    this.set(slot, { status: 'selected', query: current.query, suggestions: current.suggestions, selectedPlace: suggestion.place });
    return true;
  }

  swap(): void {
    // Pending searches would land in the slot they no longer belong to.
    for (const slot of ['origin', 'destination'] as const) {
      this.counters[slot] += 1;
      this.searches[slot]?.abort();
      delete this.searches[slot];
    }
    const { origin, destination } = this.slots;
    this.slots = { ...this.slots, origin: destination, destination: origin };
    this.onChange();
    // A search cut short by the swap is asked again for the slot its text now stands in.
    for (const slot of ['origin', 'destination'] as const) {
      const state = this.slots[slot];
      if (state.status === 'searching') void this.query(slot, state.query);
    }
  }

  readiness(): Readiness {
    const { origin, via, destination } = this.slots;
    const considered = via.status === 'idle' ? [origin, destination] : [origin, via, destination];
    const errors = considered.flatMap((slot) => (slot.status === 'error' ? [slot.errorMessage] : []));
    if (errors.length > 0) return { status: 'place-resolution-failed', messages: errors };
    if (origin.status !== 'selected' || destination.status !== 'selected' || (via.status !== 'idle' && via.status !== 'selected')) {
      return { status: 'place-resolution-pending' };
    }
    return {
      status: 'ready',
      origin: origin.selectedPlace,
      destination: destination.selectedPlace,
      via: via.status === 'selected' ? [via.selectedPlace] : [],
      departureTime: null,
    };
  }

  stop(): void {
    for (const slot of SLOT_NAMES) {
      this.counters[slot] += 1;
      this.searches[slot]?.abort();
    }
  }

  private set(slot: PlaceSlotName, state: PlaceSlot): void {
    this.slots = { ...this.slots, [slot]: state };
    this.onChange();
  }
}
