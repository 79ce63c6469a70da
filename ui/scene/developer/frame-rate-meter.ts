// The panel's frame-rate meter: counts animation frames, smooths the frame
// time, and twice a second publishes both on the panel (the performance
// monitor reads them there) with the performance tab's engine fields.
import { writeText } from './hud-section';

export const METER_WINDOW_MS = 500;

interface EngineField {
  id: string;
  selector: string;
  attribute: string;
  missing: string;
}

// What the performance tab names: the first element of each class, if any.
const ENGINE_FIELDS: readonly EngineField[] = [
  { id: 'diagnostic-cloud-engine', selector: '.cloud-layer', attribute: 'data-cloud-engine', missing: 'inactive' },
  { id: 'diagnostic-cloud-masses', selector: '.cloud-layer', attribute: 'data-mass-count', missing: '0' },
  { id: 'diagnostic-sky-volume', selector: '.sky-volume-layer', attribute: 'data-sky-volume-engine', missing: 'inactive' },
  { id: 'diagnostic-volume-layers', selector: '.sky-volume-layer', attribute: 'data-sky-volume-band-count', missing: '0' },
  { id: 'diagnostic-fog-engine', selector: '.fog-layer', attribute: 'data-fog-engine', missing: 'inactive' },
  { id: 'diagnostic-fog-bands', selector: '.fog-layer', attribute: 'data-fog-band-count', missing: '0' },
];

export interface FrameClock {
  request(callback: (now: number) => void): number;
  cancel(handle: number): void;
}

function windowClock(win: Window): FrameClock {
  return {
    request: (callback) => win.requestAnimationFrame(callback),
    cancel: (handle) => win.cancelAnimationFrame(handle),
  };
}

export class FrameRateMeter {
  private handle: number | null = null;
  private previous: number | null = null;
  private windowStart = 0;
  private frames = 0;
  private smoothed: number | null = null;

  constructor(
    private readonly panel: HTMLElement,
    private readonly clock: FrameClock = windowClock(panel.ownerDocument.defaultView!),
  ) {}

  start(): void {
    if (this.handle !== null) return;
    this.handle = this.clock.request(this.tick);
  }

  stop(): void {
    if (this.handle !== null) this.clock.cancel(this.handle);
    this.handle = null;
    this.previous = null;
    this.smoothed = null;
    this.frames = 0;
  }

  private readonly tick = (now: number): void => {
    this.handle = this.clock.request(this.tick);
    if (this.previous === null) {
      this.previous = now;
      this.windowStart = now;
      return;
    }
    const frameTime = now - this.previous;
    this.previous = now;
    this.smoothed = this.smoothed === null ? frameTime : 0.88 * this.smoothed + 0.12 * frameTime;
    this.frames += 1;
    const elapsed = now - this.windowStart;
    if (elapsed < METER_WINDOW_MS) return;
    this.publish(Math.round((this.frames * 1000) / elapsed), this.smoothed);
    this.frames = 0;
    this.windowStart = now;
  };

  private publish(fps: number, frameTime: number): void {
    const doc = this.panel.ownerDocument;
    const frameText = frameTime.toFixed(1);
    const fpsField = doc.getElementById('diagnostic-fps');
    const timeField = doc.getElementById('diagnostic-frame-time');
    if (fpsField) writeText(fpsField, String(fps));
    if (timeField) writeText(timeField, `${frameText} ms`);
    for (const field of ENGINE_FIELDS) {
      const target = doc.getElementById(field.id);
      const value = doc.querySelector(field.selector)?.getAttribute(field.attribute);
      if (target) writeText(target, value ? value : field.missing);
    }
    this.panel.dataset.diagnosticsReady = 'true';
    this.panel.dataset.diagnosticsFps = String(fps);
    this.panel.dataset.diagnosticsFrameTime = frameText;
  }
}
