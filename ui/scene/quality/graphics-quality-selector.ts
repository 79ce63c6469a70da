// The quality-profile selector and performance monitor of the developer
// panel: the chosen (or automatic) profile is published on the scene and as a
// window event the scene runtime acts on; every 500 ms the monitor compares
// the panel's frame-rate meter with the profile's target and copies the
// master scene's and the camera's telemetry.
import type { Controller } from '../../core/boot';
import { attributeText, buildHudSection, findControlsAnchor, MISSING, option, writeText, type HudSection } from '../developer/hud-section';
import { FpsHistory, joined, measureText, reasonLine } from './quality-monitor';
import {
  findQualityProfile, QUALITY_PROFILE_CHANGE_EVENT, QUALITY_PROFILES, type QualityProfile, type QualityProfileChangeDetail,
} from './quality-profiles';

export const MONITOR_REFRESH_MS = 500;
const BALANCED = findQualityProfile('balanced')!;
const LOW = findQualityProfile('low')!;

const FIELDS = [
  { label: 'FPS núna', id: 'quality-hud-fps' },
  { label: 'Frame time', id: 'quality-hud-frame-time' },
  { label: 'Meðaltal', id: 'quality-hud-average' },
  { label: 'Lágmark / hámark', id: 'quality-hud-range' },
  { label: 'Markmið', id: 'quality-hud-target' },
  { label: 'Artwork motion', id: 'quality-hud-motion' },
  { label: 'Viewport', id: 'quality-hud-viewport' },
  { label: 'Sena', id: 'quality-hud-scene' },
  { label: 'Camera', id: 'quality-hud-camera' },
  { label: 'Staða X / Y', id: 'quality-hud-camera-position' },
  { label: 'Zoom', id: 'quality-hud-camera-zoom' },
  { label: 'Drift phase', id: 'quality-hud-camera-phase' },
  { label: 'Cycle', id: 'quality-hud-camera-cycle' },
  { label: 'Amplitude X / Y', id: 'quality-hud-camera-amplitude' },
  { label: 'Legacy override', id: 'quality-hud-camera-override' },
] as const;

/** "auto" follows the master scene: low once it has fallen back to the still look. */
export function automaticProfile(scene: HTMLElement): QualityProfile {
  return scene.getAttribute('data-graphics-profile') === 'legacy' ? LOW : BALANCED;
}

function numberAttribute(element: Element, name: string): number {
  const value = Number(element.getAttribute(name));
  return Number.isFinite(value) ? value : 0;
}

export class GraphicsQualitySelector implements Controller {
  private hud: HudSection | null = null;
  private select: HTMLSelectElement | null = null;
  private autoOption: HTMLOptionElement | null = null;
  private reason: HTMLElement | null = null;
  private panel: HTMLElement | null = null;
  private scene: HTMLElement | null = null;
  private timer: ReturnType<typeof setInterval> | null = null;
  private readonly history = new FpsHistory();
  private selection = 'auto';
  private profile: QualityProfile = BALANCED;

  constructor(private readonly doc: Document = document) {}

  get effectiveProfile(): QualityProfile {
    return this.profile;
  }

  start(): void {
    const panel = this.doc.getElementById('developer-panel');
    const anchor = findControlsAnchor(this.doc);
    const scene = this.doc.getElementById('scene');
    if (this.hud || !panel || !anchor || !scene) return;
    this.panel = panel;
    this.scene = scene;
    this.hud = this.build();
    anchor.before(this.hud.section);
    this.select!.addEventListener('change', this.onChange);
    this.applySelection('auto');
    this.refresh();
    this.timer = setInterval(() => this.refresh(), MONITOR_REFRESH_MS);
  }

  stop(): void {
    if (this.timer !== null) clearInterval(this.timer);
    this.timer = null;
    this.select?.removeEventListener('change', this.onChange);
    this.history.clear();
    this.hud?.section.remove();
    this.hud = null;
  }

  applySelection(selection: string): void {
    const chosen = selection === 'auto' ? null : findQualityProfile(selection);
    if (selection !== 'auto' && !chosen) return;
    this.selection = selection;
    this.apply(chosen ?? automaticProfile(this.scene!));
  }

  /** One monitor pass; the timer calls it every 500 ms. */
  refresh(): void {
    const hud = this.hud;
    const scene = this.scene;
    const panel = this.panel;
    if (!hud || !scene || !panel) return;
    if (this.selection === 'auto' && automaticProfile(scene) !== this.profile) {
      this.history.clear();
      this.applySelection('auto');
    }
    const fps = numberAttribute(panel, 'data-diagnostics-fps');
    const frameTime = numberAttribute(panel, 'data-diagnostics-frame-time');
    this.history.add(fps);
    const { average, minimum, maximum } = this.history;
    const master = this.doc.querySelector('.master-scene');
    const read = (element: Element | null, name: string): string => attributeText(element, name);
    const measuredMotion = master?.getAttribute('data-measured-motion-fps');
    const motion = read(master, 'data-motion-profile');

    hud.set('quality-hud-fps', fps > 0 ? String(fps) : MISSING);
    hud.set('quality-hud-frame-time', measureText(frameTime, 1, ' ms'));
    hud.set('quality-hud-average', measureText(average, 1, ' FPS'));
    hud.set('quality-hud-range', this.history.size === 0 ? MISSING : `${minimum} / ${maximum}`);
    hud.set('quality-hud-target', String(this.profile.targetFps));
    hud.set('quality-hud-motion', motion !== MISSING && measuredMotion ? `${motion} · ${measuredMotion} FPS` : motion);
    hud.set('quality-hud-viewport', read(master, 'data-viewport-profile'));
    hud.set('quality-hud-scene', read(master, 'data-artwork-scene'));
    hud.set('quality-hud-camera', joined([read(scene, 'data-camera-state'), read(scene, 'data-camera-motion')], ' · '));
    hud.set('quality-hud-camera-position', joined([read(scene, 'data-camera-position-x'), read(scene, 'data-camera-position-y')], ' / ', '%'));
    hud.set('quality-hud-camera-zoom', read(scene, 'data-camera-zoom'));
    hud.set('quality-hud-camera-phase', read(scene, 'data-camera-phase'));
    hud.set('quality-hud-camera-cycle', joined([read(scene, 'data-camera-cycle-seconds')], '', ' s'));
    hud.set('quality-hud-camera-amplitude', joined([read(scene, 'data-camera-amplitude-x'), read(scene, 'data-camera-amplitude-y')], ' / ', '%'));
    hud.set('quality-hud-camera-override', read(scene, 'data-camera-legacy-override'));
    writeText(this.reason!, reasonLine({
      fps, frameTimeMs: frameTime, selection: this.selection, profile: this.profile,
      graphicsProfile: scene.getAttribute('data-graphics-profile'), motionProfile: master?.getAttribute('data-motion-profile') ?? null,
    }));

    const data = panel.dataset;
    data.qualityHudReady = 'true';
    data.qualityHudProfile = this.profile.id;
    data.qualityHudAverageFps = average.toFixed(1);
    data.qualityHudMinimumFps = String(minimum);
    data.qualityHudMaximumFps = String(maximum);
  }

  private apply(profile: QualityProfile): void {
    const auto = this.selection === 'auto';
    this.profile = profile;
    this.hud?.setStatus(auto ? `Auto · ${profile.label}` : profile.label);
    this.hud?.set('quality-hud-target', String(profile.targetFps));
    if (this.autoOption) this.autoOption.textContent = `Auto (${profile.label} núna)`;
    if (this.select && this.select.value !== this.selection) this.select.value = this.selection;
    const scene = this.scene!;
    scene.setAttribute('data-quality-selection', this.selection);
    scene.setAttribute('data-quality-profile', profile.id);
    scene.setAttribute('data-quality-target-fps', String(profile.targetFps));
    scene.setAttribute('data-quality-cloud-masses', String(profile.maximumCloudMasses));
    scene.setAttribute('data-quality-volume-layers', String(profile.skyVolumeLayers));
    this.panel!.setAttribute('data-quality-selection', this.selection);
    this.panel!.setAttribute('data-quality-profile', profile.id);
    const detail: QualityProfileChangeDetail = { selection: this.selection, profileId: profile.id };
    this.doc.defaultView?.dispatchEvent(new CustomEvent(QUALITY_PROFILE_CHANGE_EVENT, { detail }));
  }

  private build(): HudSection {
    const hud = buildHudSection(this.doc, {
      headingId: 'developer-quality-heading', title: 'Afköst', statusId: 'developer-quality-active', statusText: 'Balanced',
      hudLabel: 'Performance and Camera Telemetry HUD', fields: FIELDS,
    });
    const select = this.doc.createElement('select');
    select.id = 'developer-quality-profile';
    select.setAttribute('aria-label', 'Velja gæðastig rendering-vélar');
    const auto = option(this.doc, 'auto', 'Auto (Balanced núna)');
    select.append(auto, ...QUALITY_PROFILES.map((profile) => option(this.doc, profile.id, `${profile.label} · ${profile.targetFps} FPS`)));
    const reason = this.doc.createElement('p');
    reason.className = 'quality-hud-reason';
    reason.id = 'quality-hud-reason';
    reason.textContent = 'Mælingar hitna upp…';
    hud.section.querySelector('.developer-quality-heading')!.after(select);
    hud.hud.append(reason);
    this.select = select;
    this.autoOption = auto;
    this.reason = reason;
    return hud;
  }

  private readonly onChange = (): void => {
    if (!this.select) return;
    this.applySelection(this.select.value);
    // The reason line speaks of the new target at once, not half a second later.
    this.refresh();
  };
}
