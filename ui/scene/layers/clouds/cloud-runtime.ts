import { GRAPHICS_PROFILE_ATTRIBUTE, readScenePlan, SCENE_PLAN_ATTRIBUTES, SceneLayerBase, type LayerConditions, type PublishedScenePlan } from '../../kit';
import { fixed } from '../../scene-math';
import { SCENE_WEATHER_CHANGE_EVENT } from '../../scene-weather';
import { setAttributes, setProperties } from '../element-writes';
import { cloudCountsFor, cloudDriftFor, type CloudCounts } from './cloud-plan';
import { CloudBakery } from './cloud-bakery';
import { CloudView } from './cloud-view';
import { isRecord } from '../../../core/helpers';

export const CLOUD_FADE_OUT_MILLISECONDS = 500;

export interface CloudRuntimeOptions {
  prefersReducedMotion?: () => boolean;
}

type Transition = 'instant' | 'fade-in' | 'fade-out';

function numberOr(value: unknown, fallback: number): number {
  return typeof value === 'number' && Number.isFinite(value) ? value : fallback;
}

/** Pixels a cloud moves per drift step: a few seconds apart at ordinary winds. */
export const CLOUD_DRIFT_STEP_PIXELS = 2;

/**
 * The painted clouds: seeded cirrus, stratocumulus and stratus shown by cover,
 * drifting downwind, faded in and out by the scene plan.
 */
export class CloudRuntime extends SceneLayerBase {
  readonly view = new CloudView();
  private readonly bakery = new CloudBakery(this.view);
  private hideTimer: ReturnType<typeof setTimeout> | null = null;
  private cirrusLoaded = 0;
  private cirrusFailed = false;
  private counts: CloudCounts = { cirrus: 0, stratocumulus: 0, stratus: 0 };

  constructor(options: CloudRuntimeOptions = {}) {
    super({ watch: [...SCENE_PLAN_ATTRIBUTES, GRAPHICS_PROFILE_ATTRIBUTE, 'data-sky-phase'], ...options });
    for (const image of this.view.cirrus) {
      if (image.complete && image.naturalWidth > 0) this.onCirrusLoad();
      else {
        image.addEventListener('load', () => this.onCirrusLoad(), { once: true });
        image.addEventListener('error', () => this.onCirrusError(), { once: true });
      }
    }
    this.applyCover(0);
    this.applyWind(0, 0);
  }

  protected mount(_host: HTMLElement, scene: HTMLElement): HTMLElement {
    this.listen(scene, SCENE_WEATHER_CHANGE_EVENT, this.onWeatherChange);
    this.view.root.setAttribute('data-cloud-runtime', 'ready');
    this.listen(window, 'resize', () => this.bakery.refresh(this.conditions().motion === 'smooth'));
    return this.view.root;
  }

  protected override unmount(): void {
    this.cancelHide();
    this.bakery.dispose();
    this.view.root.setAttribute('data-cloud-runtime', 'stopped');
  }

  /** The plan or the graphics profile changed: only the policy depends on them. */
  protected render(published: PublishedScenePlan | null, conditions: LayerConditions): void {
    this.applyPolicy(published, conditions);
    // The legacy and reduced-motion looks draw the artwork as it is (they never repaint for motion).
    this.bakery.refresh(conditions.motion === 'smooth');
  }

  private readonly onWeatherChange = (event: Event): void => {
    const detail = (event as CustomEvent<unknown>).detail;
    this.applyWeather(isRecord(detail) ? detail : {});
  };

  applyWeather(weather: Record<string, unknown>): void {
    const published = this.scene ? readScenePlan(this.scene) : null;
    const fromScene = published && this.scene?.hasAttribute('data-scene-cloud-cover') ? published.weather.cloudCover : Number.NaN;
    this.applyCover(Number.isFinite(fromScene) ? fromScene : numberOr(weather.cloudCover, 0));
    this.applyWind(numberOr(weather.windSpeedMetersPerSecond, 0), numberOr(weather.windDirectionDegrees, 0));
    this.applyPolicy(published, this.conditions());
  }

  private applyCover(cover: number): void {
    const c = Math.min(1, Math.max(0, cover));
    this.counts = cloudCountsFor(c);
    const show = (images: HTMLImageElement[], count: number) => images.forEach((image, index) => { image.hidden = index >= count; });
    show(this.view.cirrus, this.counts.cirrus);
    show(this.view.stratocumulus, this.counts.stratocumulus);
    show(this.view.stratus, this.counts.stratus);
    const root = this.view.root;
    setProperty(root, '--cloud-cover', fixed(c, 3));
    setAttribute(root, 'data-cloud-cover', fixed(c, 2));
    setAttribute(root, 'data-cloud-masses', String(this.counts.cirrus));
    setAttribute(root, 'data-cloud-masses-mid', String(this.counts.stratocumulus));
    setAttribute(root, 'data-cloud-masses-low', String(this.counts.stratus));
    this.writeState();
  }

  private applyWind(speed: number, direction: number): void {
    const simulation = this.scene?.getAttribute('data-developer-mode') === 'simulation';
    const drift = cloudDriftFor(speed, direction, simulation);
    const root = this.view.root;
    const px = (value: number) => `${fixed(value, 2)}px`;
    const s = (value: number) => `${fixed(value, 1)}s`;
    setProperty(root, '--cloud-drift-x', px(drift.x));
    setProperty(root, '--cloud-drift-y', px(drift.y));
    setProperty(root, '--cloud-drift-duration', s(drift.durationSeconds));
    for (const [name, level] of [['cirrus', drift.cirrus], ['mid', drift.mid], ['low', drift.low]] as const) {
      setProperty(root, `--cloud-drift-x-${name}`, px(level.x));
      setProperty(root, `--cloud-drift-y-${name}`, px(level.y));
      setProperty(root, `--cloud-drift-duration-${name}`, s(level.durationSeconds));
      // Each step repaints the cloud, so it moves in steps of whole pixels, two at a time.
      const travel = Math.max(Math.abs(level.x), Math.abs(level.y));
      setProperty(root, `--cloud-drift-steps-${name}`, String(Math.max(1, Math.round(travel / CLOUD_DRIFT_STEP_PIXELS))));
    }
    setAttribute(root, 'data-cloud-wind-speed', fixed(drift.speed, 2));
    setAttribute(root, 'data-cloud-wind-direction', fixed(drift.direction, 1));
    setAttribute(root, 'data-cloud-motion', drift.moving ? 'drift' : 'static');
    setAttribute(root, 'data-cloud-motion-profile', simulation ? 'simulation-boost' : 'runtime');
  }

  private applyPolicy(published: PublishedScenePlan | null, conditions: LayerConditions): void {
    const scene = this.scene;
    if (!scene) return;
    const root = this.view.root;
    const visibility = published?.plan.cloudVisibility ?? 'normal';
    const planned = published?.plan.clouds !== 'inactive';
    const asked = published?.transition.clouds;
    const transition: Transition = conditions.motion === 'smooth' && (asked === 'fade-in' || asked === 'fade-out') ? asked : 'instant';

    this.cancelHide();
    setAttribute(root, 'data-cloud-visibility', visibility);
    setAttribute(root, 'data-cloud-source', scene.hasAttribute('data-scene-cloud-cover') ? 'scene' : 'weather');
    setAttribute(root, 'data-cloud-plan', planned ? 'active' : 'inactive');
    setAttribute(root, 'data-cloud-transition', transition);

    if (planned) {
      if (transition === 'fade-in' && root.hidden) {
        setAttribute(root, 'data-cloud-transition-phase', 'start');
        root.style.opacity = '0';
        root.hidden = false;
        void root.offsetWidth;
        setAttribute(root, 'data-cloud-transition-phase', 'running');
        root.style.removeProperty('opacity');
      } else {
        root.style.removeProperty('opacity');
        root.hidden = false;
        setAttribute(root, 'data-cloud-transition-phase', transition === 'instant' ? 'idle' : 'running');
      }
      return;
    }
    if (transition === 'fade-out' && !root.hidden) {
      setAttribute(root, 'data-cloud-transition-phase', 'running');
      root.style.opacity = '0';
      this.hideTimer = setTimeout(() => {
        this.hideTimer = null;
        root.hidden = true;
        root.style.removeProperty('opacity');
        setAttribute(root, 'data-cloud-transition-phase', 'idle');
      }, CLOUD_FADE_OUT_MILLISECONDS);
      return;
    }
    root.style.removeProperty('opacity');
    root.hidden = true;
    setAttribute(root, 'data-cloud-transition-phase', 'idle');
  }

  private cancelHide(): void {
    if (this.hideTimer !== null) clearTimeout(this.hideTimer);
    this.hideTimer = null;
  }

  private onCirrusLoad(): void {
    this.cirrusLoaded += 1;
    if (this.cirrusLoaded === this.view.cirrus.length) setAttribute(this.view.root, 'data-cloud-asset', 'cirrus-01');
    this.writeState();
  }

  private onCirrusError(): void {
    this.cirrusFailed = true;
    setAttribute(this.view.root, 'data-cloud-asset', 'cirrus-01');
    this.writeState();
  }

  private writeState(): void {
    const state = this.cirrusFailed ? 'error' : this.cirrusLoaded < this.view.cirrus.length ? 'loading' : this.counts.cirrus > 0 ? 'cirrus' : 'clear';
    setAttribute(this.view.root, 'data-cloud-state', state);
  }
}

function setAttribute(element: HTMLElement, name: string, value: string): void {
  setAttributes(element, { [name]: value });
}

function setProperty(element: HTMLElement, name: string, value: string): void {
  setProperties(element, { [name]: value });
}
