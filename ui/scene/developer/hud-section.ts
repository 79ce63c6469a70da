// The shape every heads-up section of the developer panel shares: a heading
// with a status value, a grid of label/value pairs and room for one control.
// Built once; refreshes write only the texts that changed, so a 500 ms
// refresh of every section stays cheap.

export const MISSING = '—';

export interface HudField {
  label: string;
  id: string;
}

export interface HudSectionLayout {
  /** The heading's id; the section is labelled by it. */
  headingId: string;
  title: string;
  statusId: string;
  statusText: string;
  /** The grid's accessible name, where it has one. */
  gridLabel?: string;
  /** The accessible name of the whole heads-up block, where it has one. */
  hudLabel?: string;
  fields: readonly HudField[];
}

export interface HudSection {
  readonly section: HTMLElement;
  readonly status: HTMLElement;
  readonly hud: HTMLElement;
  /** The value element of each field, by id. */
  readonly values: ReadonlyMap<string, HTMLElement>;
  set(id: string, text: string): void;
  setStatus(text: string): void;
}

/** Writes a text only when it differs: no layout work for an unchanged value. */
export function writeText(element: HTMLElement, text: string): void {
  if (element.textContent !== text) element.textContent = text;
}

export function buildHudSection(doc: Document, layout: HudSectionLayout): HudSection {
  const section = doc.createElement('section');
  section.className = 'developer-quality-section';
  section.setAttribute('aria-labelledby', layout.headingId);

  const heading = doc.createElement('div');
  heading.className = 'developer-quality-heading';
  const title = doc.createElement('span');
  title.id = layout.headingId;
  title.textContent = layout.title;
  const status = doc.createElement('strong');
  status.id = layout.statusId;
  status.textContent = layout.statusText;
  heading.append(title, status);

  const hud = doc.createElement('div');
  hud.className = 'quality-performance-hud';
  if (layout.hudLabel) hud.setAttribute('aria-label', layout.hudLabel);
  const grid = doc.createElement('div');
  grid.className = 'quality-hud-grid';
  if (layout.gridLabel) grid.setAttribute('aria-label', layout.gridLabel);
  const values = new Map<string, HTMLElement>();
  for (const field of layout.fields) {
    const pair = doc.createElement('div');
    pair.className = 'quality-hud-pair';
    const label = doc.createElement('span');
    label.className = 'quality-hud-label';
    label.textContent = field.label;
    const value = doc.createElement('strong');
    value.className = 'quality-hud-value';
    value.id = field.id;
    value.textContent = MISSING;
    pair.append(label, value);
    grid.append(pair);
    values.set(field.id, value);
  }
  hud.append(grid);
  section.append(heading, hud);

  return {
    section,
    status,
    hud,
    values,
    set(id, text) {
      const element = values.get(id);
      if (element) writeText(element, text);
    },
    setStatus(text) {
      writeText(status, text);
    },
  };
}

/** The panel's anchor for the sections: they go just above the simulation controls. */
export function findControlsAnchor(doc: Document): HTMLElement | null {
  return doc.querySelector<HTMLElement>('#developer-panel .developer-controls');
}

/** An attribute's value, or "—" when it is absent or empty. */
export function attributeText(element: Element | null | undefined, name: string): string {
  const value = element?.getAttribute(name);
  return value === null || value === undefined || value === '' ? MISSING : value;
}

export function option(doc: Document, value: string, text: string): HTMLOptionElement {
  const element = doc.createElement('option');
  element.value = value;
  element.textContent = text;
  return element;
}
