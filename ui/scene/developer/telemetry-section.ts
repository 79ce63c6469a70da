// A telemetry section of the developer panel: a thin reader that copies a
// scene layer's attributes into its fields every 500 ms. A preview section
// also carries one control, and its preview ends with the section.
import type { Controller } from '../../core/boot';
import { buildHudSection, findControlsAnchor, writeText, type HudSection } from './hud-section';

export const TELEMETRY_REFRESH_MS = 500;

/** What a reader sees on each refresh. */
export interface TelemetryContext {
  readonly doc: Document;
  readonly scene: HTMLElement;
  readonly master: HTMLElement | null;
  /** The first element matching the selector, looked up once per refresh. */
  find(selector: string): Element | null;
}

export interface TelemetryField {
  label: string;
  /** The id's last part: prefix + "-hud-" + this. */
  key: string;
  read(context: TelemetryContext): string;
}

export interface PreviewControl {
  /** The element placed under the grid (a `label.quality-hud-reason` holding the control). */
  readonly element: HTMLElement;
  /** The control itself, whose change sets the preview. */
  readonly control: HTMLInputElement | HTMLSelectElement;
  apply(scene: HTMLElement): void;
  /** Takes the section's preview off the scene when the section stops. */
  clear(scene: HTMLElement): void;
}

export interface TelemetryTable {
  prefix: string;
  title: string;
  headingId: string;
  statusId: string;
  status(context: TelemetryContext): string;
  gridLabel?: string;
  fields: readonly TelemetryField[];
  /** A reason line under the grid, with its text before the first refresh. */
  reason?: { id: string; initial: string; read(context: TelemetryContext): string };
  control?: (doc: Document) => PreviewControl;
}

export class TelemetrySection implements Controller {
  private hud: HudSection | null = null;
  private reason: HTMLElement | null = null;
  private control: PreviewControl | null = null;
  private scene: HTMLElement | null = null;
  private timer: ReturnType<typeof setInterval> | null = null;

  constructor(readonly table: TelemetryTable, private readonly doc: Document = document) {}

  start(): void {
    const anchor = findControlsAnchor(this.doc);
    const scene = this.doc.getElementById('scene');
    if (this.hud || !anchor || !scene) return;
    const table = this.table;
    this.scene = scene;
    const hud = buildHudSection(this.doc, {
      headingId: table.headingId, title: table.title, statusId: table.statusId, statusText: '—', gridLabel: table.gridLabel,
      fields: table.fields.map((field) => ({ label: field.label, id: `${table.prefix}-hud-${field.key}` })),
    });
    if (table.reason) {
      const reason = this.doc.createElement('p');
      reason.className = 'quality-hud-reason';
      reason.id = table.reason.id;
      reason.textContent = table.reason.initial;
      hud.hud.append(reason);
      this.reason = reason;
    }
    if (table.control) {
      const control = table.control(this.doc);
      hud.hud.append(control.element);
      control.control.addEventListener('change', this.onControl);
      this.control = control;
    }
    this.hud = hud;
    anchor.before(hud.section);
    this.refresh();
    this.timer = setInterval(() => this.refresh(), TELEMETRY_REFRESH_MS);
  }

  stop(): void {
    if (this.timer !== null) clearInterval(this.timer);
    this.timer = null;
    if (this.control && this.scene) {
      this.control.control.removeEventListener('change', this.onControl);
      this.control.clear(this.scene);
    }
    this.control = null;
    this.hud?.section.remove();
    this.hud = null;
  }

  refresh(): void {
    const hud = this.hud;
    const scene = this.scene;
    if (!hud || !scene) return;
    const found = new Map<string, Element | null>();
    const context: TelemetryContext = {
      doc: this.doc,
      scene,
      master: scene.querySelector<HTMLElement>('.master-scene'),
      find: (selector) => {
        if (!found.has(selector)) found.set(selector, this.doc.querySelector(selector));
        return found.get(selector)!;
      },
    };
    hud.setStatus(this.table.status(context));
    for (const field of this.table.fields) hud.set(`${this.table.prefix}-hud-${field.key}`, field.read(context));
    if (this.reason && this.table.reason) writeText(this.reason, this.table.reason.read(context));
  }

  private readonly onControl = (): void => {
    if (this.control && this.scene) this.control.apply(this.scene);
    this.refresh();
  };
}
