/**
 * Places a selector in the clear interface's slot when the document has one,
 * otherwise in the top bar just before the live badge (or at its end).
 */
export function placeSelector(element: HTMLElement, slotSelector: string, doc: Document = document): void {
  const slot = doc.querySelector(slotSelector);
  if (slot) {
    slot.append(element);
    return;
  }
  const topBar = doc.querySelector('.top-bar');
  if (!topBar) throw new Error('Required top bar not found: .top-bar');
  const badge = topBar.querySelector(':scope > .live-badge');
  if (badge) topBar.insertBefore(element, badge);
  else topBar.append(element);
}
