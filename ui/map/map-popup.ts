// Popups built from DOM nodes: service text is always text, never markup.
import type { Popup, PopupOptions } from 'maplibre-gl';
import type { MapLibrary } from './map-library';

export interface PopupLine {
  readonly label?: string;
  readonly value: string;
  /** Bold line, such as the popup's first. */
  readonly strong?: boolean;
  /** Small print, such as the source line. */
  readonly small?: boolean;
}

/** A popup body: one line per entry, "<label>: <value>" when a label is given. */
export function popupContent(lines: readonly PopupLine[], className = 'frelka-map-popup'): HTMLElement {
  const body = document.createElement('div');
  body.className = className;
  for (const line of lines) {
    const element = document.createElement(line.strong ? 'strong' : line.small ? 'small' : 'span');
    element.className = `${className}__line`;
    element.textContent = line.label === undefined ? line.value : `${line.label}: ${line.value}`;
    body.append(element);
  }
  return body;
}

/** A MapLibre popup holding the given node. */
export function createDomPopup(library: MapLibrary, content: Node, options: PopupOptions = {}): Popup {
  return new library.Popup(options).setDOMContent(content);
}
