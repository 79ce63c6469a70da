// The panel's static markup is the document's; a missing piece is a broken
// document, said once when the panel is created.
export function requireElement<T extends Element = HTMLElement>(root: ParentNode, selector: string): T {
  const element = root.querySelector<T>(selector);
  if (!element) throw new Error(`Required developer element not found: ${selector}`);
  return element;
}
