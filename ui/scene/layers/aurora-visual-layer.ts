// Six soft aurora ribbons in the upper sky, shown at night when the published
// outlook score allows it.
import { MINUTE_MS } from '../../core/time';
import { isNativeShell } from '../../core/transport';
import { isDarkAt } from '../aurora/aurora-darkness';
import { SceneLayerBase, type LayerConditions, type PublishedScenePlan } from '../kit';
import { QUALITY_PROFILE_CHANGE_EVENT } from '../quality/quality-profiles';
import { fixed } from '../scene-math';
import { evaluateAuroraVisual } from './aurora-visual';
import { flowProgress, RIBBON_FLOWS } from './aurora-drift';

const RIBBONS = 6;
/** The sun moves; a minute is well within how fast darkness changes. */
const SUN_CHECK_MS = MINUTE_MS;
/**
 * In the program window every change of a ribbon repaints most of the sky in
 * software (60–100 ms a time), so the drift moves in rare steps there rather
 * than on every frame.
 */
export const DRIFT_STEP_MS = 2000;

export interface AuroraVisualLayerOptions {
  now?: () => Date;
  prefersReducedMotion?: () => boolean;
  /** Drift in rare steps instead of CSS animations; by default inside the program window. */
  steppedDrift?: boolean;
}

export class AuroraVisualLayer extends SceneLayerBase {
  private readonly now: () => Date;
  private readonly steppedDrift: boolean;
  private ribbons: HTMLElement[] = [];
  private masterObserver: MutationObserver | null = null;

  constructor(options: AuroraVisualLayerOptions = {}) {
    super({
      watch: ['data-aurora-score', 'data-aurora-preview', 'data-graphics-profile', 'data-requested-latitude', 'data-requested-longitude'],
      ...(options.prefersReducedMotion ? { prefersReducedMotion: options.prefersReducedMotion } : {}),
    });
    this.now = options.now ?? (() => new Date());
    this.steppedDrift = options.steppedDrift ?? isNativeShell();
  }

  protected mount(host: HTMLElement): HTMLElement {
    const element = document.createElement('div');
    element.className = 'aurora-visual-layer';
    element.setAttribute('aria-hidden', 'true');
    element.setAttribute('data-aurora-visual-state', 'idle');
    element.setAttribute('data-aurora-visual-drift', this.steppedDrift ? 'stepped' : 'animated');
    this.ribbons = [];
    for (let i = 1; i <= RIBBONS; i += 1) {
      const ribbon = document.createElement('div');
      ribbon.className = `aurora-ribbon aurora-ribbon-${i}`;
      element.append(ribbon);
      this.ribbons.push(ribbon);
    }
    this.masterObserver = new MutationObserver(this.update);
    this.masterObserver.observe(host, { attributes: true, attributeFilter: ['data-lighting-phase', 'data-lighting-source'] });
    this.listen(window, QUALITY_PROFILE_CHANGE_EVENT, this.update);
    this.every(SUN_CHECK_MS, this.update);
    if (this.steppedDrift) this.every(DRIFT_STEP_MS, this.step);
    return element;
  }

  protected override unmount(): void {
    this.masterObserver?.disconnect();
    this.masterObserver = null;
    this.element?.setAttribute('data-aurora-visual-state', 'idle');
    this.ribbons = [];
  }

  /** One step of the drift, every ribbon at once so the sky repaints once. */
  private readonly step = (): void => {
    if (this.element?.getAttribute('data-aurora-visual-motion') !== 'drift') return;
    const seconds = this.now().getTime() / 1000;
    this.ribbons.forEach((ribbon, index) => {
      ribbon.style.setProperty('--ribbon-p', fixed(flowProgress(RIBBON_FLOWS[index]!, seconds), 3));
    });
  };

  protected render(_plan: PublishedScenePlan | null, conditions: LayerConditions): void {
    const { scene, host, element } = this;
    if (!scene || !host || !element) return;
    const preview = scene.getAttribute('data-aurora-preview') === 'active';
    const state = evaluateAuroraVisual({
      preview,
      lightingPhase: host.getAttribute('data-lighting-phase'),
      lightingSource: host.getAttribute('data-lighting-source'),
      score: scene.getAttribute('data-aurora-score'),
      sunDark: this.sunDark(scene),
      legacy: conditions.legacy,
      reducedMotion: conditions.reducedMotion,
    });
    const values: Record<string, string | null> = {
      'data-aurora-visual-state': state.visible ? 'visible' : 'hidden',
      'data-aurora-visual-reason': state.reason,
      'data-aurora-visual-motion': state.motion,
      'data-aurora-visual-legacy-override': conditions.legacy ? 'active' : 'inactive',
      'data-aurora-visual-phase': state.phase,
      'data-aurora-visual-lighting-phase': state.lightingPhase,
      'data-aurora-visual-score': Number.isNaN(state.score) ? null : fixed(state.score, 1),
      'data-aurora-visual-live-score': Number.isNaN(state.liveScore) ? null : fixed(state.liveScore, 1),
      'data-aurora-visual-intensity': fixed(state.intensity, 2),
      'data-aurora-visual-preview': preview ? 'active' : 'inactive',
      'data-aurora-visual-ribbon-count': String(state.ribbonCount),
    };
    // Unchanged values are skipped so the minute tick does not restyle the layer.
    for (const [name, value] of Object.entries(values)) {
      if (value === null) element.removeAttribute(name);
      else if (element.getAttribute(name) !== value) element.setAttribute(name, value);
    }
    if (state.motion === 'drift' && this.steppedDrift && !this.ribbons[0]?.style.getPropertyValue('--ribbon-p')) this.step();
    const intensity = fixed(state.intensity, 2);
    if (element.style.getPropertyValue('--aurora-intensity') !== intensity) element.style.setProperty('--aurora-intensity', intensity);
  }

  /** Is the sun well below the horizon at the requested place? Null when no place is known. */
  private sunDark(scene: HTMLElement): boolean | null {
    const latitude = coordinate(scene.getAttribute('data-requested-latitude'));
    const longitude = coordinate(scene.getAttribute('data-requested-longitude'));
    if (!Number.isFinite(latitude) || !Number.isFinite(longitude)) return null;
    return isDarkAt(this.now(), { latitude, longitude });
  }
}

function coordinate(text: string | null): number {
  return text === null || text.trim() === '' ? Number.NaN : Number(text);
}
