// The full-window surface every map opens in: a heading, the map canvas, a
// legend slot, a status line, a close button; Escape closes it and focus goes
// back to the element that opened it. Texts are always set as text.

export interface MapSurfaceOptions {
  /** Element id of the surface. */
  readonly id?: string;
  /** Extra classes of the surface, as the feature's styling needs them. */
  readonly className?: string;
  /** Accessible name of the surface and of the map canvas. */
  readonly label: string;
  readonly title: string;
  readonly subtitle?: string;
  /** Id of the heading, which then labels a modal surface. */
  readonly headingId?: string;
  readonly closeLabel: string;
  /** A dialog (role "dialog", aria-modal) rather than a labelled section. */
  readonly modal?: boolean;
  /** Called after the user closed the surface (button or Escape). */
  readonly onClose?: () => void;
}

let surfaceCount = 0;

export class MapSurface {
  readonly element: HTMLElement;
  /** The map's container. */
  readonly canvas: HTMLElement;
  readonly header: HTMLElement;
  readonly title: HTMLHeadingElement;
  readonly subtitle: HTMLParagraphElement;
  readonly closeButton: HTMLButtonElement;
  /** Slot for the feature's legend. */
  readonly legend: HTMLElement;
  readonly status: HTMLElement;
  readonly note: HTMLElement;
  private opener: HTMLElement | null = null;
  private shown = false;
  private readonly onKeyDown = (event: KeyboardEvent): void => {
    if (event.key !== 'Escape' || !this.shown) return;
    event.preventDefault();
    this.close();
  };

  constructor(private readonly options: MapSurfaceOptions) {
    const doc = document;
    this.element = doc.createElement(options.modal ? 'div' : 'section');
    this.element.className = ['frelka-map-surface', options.className].filter(Boolean).join(' ');
    if (options.id) this.element.id = options.id;
    this.element.hidden = true;

    this.canvas = doc.createElement('div');
    this.canvas.className = 'frelka-map-surface__canvas';
    this.canvas.setAttribute('role', 'region');
    this.canvas.setAttribute('aria-label', options.label);

    this.header = doc.createElement('header');
    this.header.className = 'frelka-map-surface__header';
    this.title = doc.createElement('h2');
    this.title.className = 'frelka-map-surface__title';
    this.title.id = options.headingId ?? `frelka-map-heading-${++surfaceCount}`;
    this.subtitle = doc.createElement('p');
    this.subtitle.className = 'frelka-map-surface__subtitle';
    this.header.append(this.title, this.subtitle);

    this.closeButton = doc.createElement('button');
    this.closeButton.type = 'button';
    this.closeButton.className = 'frelka-map-surface__close';
    this.closeButton.textContent = '×';
    this.closeButton.addEventListener('click', () => this.close());

    this.legend = doc.createElement('div');
    this.legend.className = 'frelka-map-surface__legend';
    this.note = doc.createElement('p');
    this.note.className = 'frelka-map-surface__note';
    this.note.hidden = true;
    this.status = doc.createElement('p');
    this.status.className = 'frelka-map-surface__status';
    this.status.setAttribute('role', 'status');
    this.status.hidden = true;

    if (options.modal) {
      this.element.setAttribute('role', 'dialog');
      this.element.setAttribute('aria-modal', 'true');
      this.element.setAttribute('aria-labelledby', this.title.id);
    } else {
      this.element.setAttribute('aria-label', options.label);
    }
    this.element.append(this.canvas, this.header, this.closeButton, this.legend, this.note, this.status);
    this.setTexts(options);
  }

  get isOpen(): boolean {
    return this.shown;
  }

  /** Heading, subtitle and close texts (again after a language change). */
  setTexts(texts: Pick<MapSurfaceOptions, 'label' | 'title' | 'subtitle' | 'closeLabel'>): void {
    this.title.textContent = texts.title;
    this.subtitle.textContent = texts.subtitle ?? '';
    this.subtitle.hidden = !texts.subtitle;
    this.closeButton.setAttribute('aria-label', texts.closeLabel);
    this.closeButton.title = texts.closeLabel;
    this.canvas.setAttribute('aria-label', texts.label);
    if (!this.options.modal) this.element.setAttribute('aria-label', texts.label);
  }

  /** Shows the surface (appending it to the body the first time) and focuses its close button. */
  open(opener: Element | null = document.activeElement): void {
    if (!this.element.isConnected) document.body.append(this.element);
    if (!this.shown) {
      this.opener = opener instanceof HTMLElement && opener !== document.body ? opener : null;
      document.addEventListener('keydown', this.onKeyDown);
    }
    this.shown = true;
    this.element.hidden = false;
    this.closeButton.focus();
  }

  /** Hides the surface and returns focus; the map inside is kept. */
  close(): void {
    if (!this.shown) return;
    this.hide();
    this.options.onClose?.();
  }

  /** A loading or progress line; null removes it. */
  setStatus(text: string | null): void {
    this.status.textContent = text ?? '';
    this.status.hidden = text === null;
  }

  /** A standing note over the map (such as the offline fallback); null removes it. */
  setNote(text: string | null): void {
    this.note.textContent = text ?? '';
    this.note.hidden = text === null;
  }

  /** The map cannot be shown: the title and the reason replace the canvas. */
  showUnavailable(title: string, reason: string): void {
    this.element.dataset.mapState = 'unavailable';
    this.canvas.replaceChildren();
    const box = document.createElement('div');
    box.className = 'frelka-map-surface__unavailable';
    box.setAttribute('role', 'alert');
    const heading = document.createElement('strong');
    heading.textContent = title;
    const detail = document.createElement('p');
    detail.textContent = reason;
    box.append(heading, detail);
    this.canvas.append(box);
    this.setStatus(null);
  }

  /** Removes the surface; focus goes back if it was open. */
  destroy(): void {
    if (this.shown) this.hide();
    this.element.remove();
  }

  private hide(): void {
    this.shown = false;
    this.element.hidden = true;
    document.removeEventListener('keydown', this.onKeyDown);
    const opener = this.opener;
    this.opener = null;
    if (opener?.isConnected) opener.focus();
  }
}
