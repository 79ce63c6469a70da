import { PrecipitationPace } from './precipitation-pace';

/** Rows of the picture a paint covers, in CSS pixels; items wholly outside are skipped. */
export interface PaintRows {
  top: number;
  bottom: number;
}

const ALL_ROWS: PaintRows = { top: -Infinity, bottom: Infinity };

/**
 * One canvas over the precipitation layer, painted by a subclass at the
 * pace the painter can afford. Hundreds of animated elements, or sheets of
 * tiled streaks, each repaint on every frame in a software painter; one
 * canvas of small strokes and sprites draws the same fall for a fraction of
 * the cost.
 */
export abstract class PrecipitationCanvas {
  readonly canvas: HTMLCanvasElement;
  protected readonly context: CanvasRenderingContext2D | null;
  protected width = 0;
  protected height = 0;
  protected scale = 1;
  private frame: number | null = null;
  private resizeObserver: ResizeObserver | null = null;
  private readonly pace: PrecipitationPace;

  constructor(
    private readonly host: HTMLElement,
    className: string,
    /** Hears the steps a second and the bands the painter settled on. */
    onPace: (stepsPerSecond: number, bands: number) => void = () => {},
  ) {
    this.pace = new PrecipitationPace(onPace);
    this.canvas = document.createElement('canvas');
    this.canvas.className = className;
    this.context = this.canvas.getContext('2d');
    host.append(this.canvas);
    if (typeof ResizeObserver === 'function') {
      this.resizeObserver = new ResizeObserver(() => this.resize());
      this.resizeObserver.observe(host);
    }
  }

  get stepsPerSecond(): number {
    return this.pace.stepsPerSecond;
  }

  get bands(): number {
    return this.pace.bands;
  }

  dispose(): void {
    this.cancel();
    this.resizeObserver?.disconnect();
    this.resizeObserver = null;
    this.canvas.remove();
  }

  /** Something to draw at all. */
  protected abstract get drawing(): boolean;

  /**
   * The picture at a time, in seconds, on a cleared canvas clipped to `rows`.
   * Whatever is drawn marks its own bounds for repainting, clip or not, so
   * items outside the rows must not be drawn at all.
   */
  protected abstract paint(context: CanvasRenderingContext2D, seconds: number, rows: PaintRows): void;

  /** Called by the subclass when its picture changed. */
  protected refresh(animate: boolean): void {
    // A window-sized canvas is several megabytes: it exists only while something shows.
    if (!this.drawing) this.release();
    else this.resize();
    if (animate && this.drawing && this.frame === null && typeof requestAnimationFrame === 'function') this.frame = requestAnimationFrame(this.onFrame);
    if (!animate || !this.drawing) {
      this.cancel();
      this.draw(0);
    }
  }

  private cancel(): void {
    if (this.frame !== null) cancelAnimationFrame(this.frame);
    this.frame = null;
    this.pace.pause();
  }

  private readonly onFrame = (timestamp: number): void => {
    this.frame = requestAnimationFrame(this.onFrame);
    if (this.pace.frame(timestamp)) this.drawBand(timestamp / 1000, this.pace.band, this.pace.bands);
  };

  private release(): void {
    if (this.canvas.width === 0) return;
    this.canvas.width = 0;
    this.canvas.height = 0;
    this.width = 0;
    this.height = 0;
  }

  private resize(): void {
    if (!this.drawing) return;
    const ratio = Math.min(typeof devicePixelRatio === 'number' && devicePixelRatio > 0 ? devicePixelRatio : 1, 1.5);
    const width = this.host.clientWidth;
    const height = this.host.clientHeight;
    if (width === this.width && height === this.height && ratio === this.scale) return;
    this.width = width;
    this.height = height;
    if (ratio !== this.scale) this.rescaled();
    this.scale = ratio;
    this.canvas.width = Math.max(1, Math.round(width * ratio));
    this.canvas.height = Math.max(1, Math.round(height * ratio));
    this.draw(performance.now() / 1000);
  }

  /** The device-pixel ratio changed: sprites drawn at the old one are stale. */
  protected rescaled(): void {}

  private draw(seconds: number): void {
    this.drawBand(seconds, 0, 1);
  }

  /** One horizontal band of `bands` at a time: only that band is repainted. */
  protected drawBand(seconds: number, band: number, bands: number): void {
    const context = this.context;
    if (!context || this.canvas.width === 0) return;
    const { width, height } = this.canvas;
    const top = Math.floor((height * band) / bands);
    const bottom = Math.floor((height * (band + 1)) / bands);
    const banded = bands > 1;
    context.save();
    if (banded) {
      context.beginPath();
      context.rect(0, top, width, bottom - top);
      context.clip();
    }
    context.clearRect(0, top, width, bottom - top);
    if (this.drawing) this.paint(context, seconds, banded ? { top: top / this.scale, bottom: bottom / this.scale } : ALL_ROWS);
    context.restore();
  }
}
