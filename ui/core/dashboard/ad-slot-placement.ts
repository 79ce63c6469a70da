// Where advertisement slots sit among the cards: right after their anchor
// module, in this order; a slot without its anchor goes last.
import type { DashboardModuleId } from './dashboard-modules';

export const AD_SLOT_ANCHORS: readonly (readonly [DashboardModuleId, readonly string[]])[] = [
  ['national-summary', ['desktop-banner', 'desktop-rail']],
  ['warnings', ['mobile-primary']],
  ['earth', ['mobile-secondary']],
];

/** Places the container's slots after their modules without touching the modules' order. */
export function placeAdSlots(container: HTMLElement): void {
  const slots = Array.from(container.querySelectorAll<HTMLElement>(':scope > aside[data-ad-slot]'));
  const placed = new Set<HTMLElement>();
  for (const [anchor, names] of AD_SLOT_ANCHORS) {
    let after = container.querySelector<HTMLElement>(`:scope > [data-dashboard-module="${anchor}"]`);
    if (!after) continue;
    for (const name of names) {
      const slot = slots.find((candidate) => candidate.dataset.adSlot === name && !placed.has(candidate));
      if (!slot) continue;
      placed.add(slot);
      if (after.nextElementSibling !== slot) after.after(slot);
      after = slot;
    }
  }
  for (const slot of slots) if (!placed.has(slot)) container.append(slot);
}
