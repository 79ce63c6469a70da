// The panel's tabs (a roving tab index, arrows, Home and End) and the status
// fields of the rendering and debug tabs, refreshed when a tab opens, on a
// quality-profile change and when the aurora fetch state changes.
import type { Controller } from '../../core/boot';
import { buildIdentity as sharedIdentity, type BuildIdentity } from '../../core/config';
import { ListenerGroup } from '../../core/helpers';
import { QUALITY_PROFILE_CHANGE_EVENT } from '../quality/quality-profiles';
import { MISSING, writeText } from './hud-section';

export const HUD_TABS = ['scene', 'weather', 'rendering', 'performance', 'debug'] as const;
export type HudTab = (typeof HUD_TABS)[number];

const AURORA_ATTRIBUTES = ['data-aurora-transport', 'data-aurora-provider', 'data-aurora-fallback', 'data-aurora-last-error', 'data-aurora-status'];
const AURORA_ROWS = [
  { label: 'Aurora transport', id: 'hud-v2-aurora-transport', attribute: 'data-aurora-transport' },
  { label: 'Aurora provider', id: 'hud-v2-aurora-provider', attribute: 'data-aurora-provider' },
  { label: 'Aurora fallback', id: 'hud-v2-aurora-fallback', attribute: 'data-aurora-fallback' },
  { label: 'Aurora error', id: 'hud-v2-aurora-error', attribute: 'data-aurora-last-error' },
];

export class DeveloperTabs implements Controller {
  private readonly listeners = new ListenerGroup();
  private observer: MutationObserver | null = null;
  private tabs: HTMLElement[] = [];
  private panel: HTMLElement | null = null;
  private scene: HTMLElement | null = null;

  constructor(private readonly doc: Document = document, private readonly identity: BuildIdentity = sharedIdentity) {}

  start(): void {
    const panel = this.doc.getElementById('developer-panel');
    const scene = this.doc.getElementById('scene');
    if (this.panel || !panel || !scene) return;
    this.panel = panel;
    this.scene = scene;
    this.tabs = HUD_TABS.map((name) => this.doc.getElementById(`developer-tab-${name}`)).filter((tab): tab is HTMLElement => tab !== null);
    this.addAuroraRows();
    this.tabs.forEach((tab, index) => {
      this.listeners.add(tab, 'click', () => this.activate(index, false));
      this.listeners.add(tab, 'keydown', (event) => this.onKey(event as KeyboardEvent, index));
    });
    this.listeners.add(this.doc.defaultView ?? window, QUALITY_PROFILE_CHANGE_EVENT, () => this.refresh());
    this.observer = new MutationObserver(() => this.refresh());
    this.observer.observe(scene, { attributes: true, attributeFilter: AURORA_ATTRIBUTES });
    const data = panel.dataset;
    data.buildCommit = this.identity.commit;
    data.buildBranch = this.identity.branch;
    data.buildNumber = this.identity.buildNumber;
    data.buildProfile = this.identity.profile;
    const selected = this.tabs.findIndex((tab) => tab.getAttribute('aria-selected') === 'true');
    this.activate(selected >= 0 ? selected : HUD_TABS.indexOf('weather'), false);
  }

  stop(): void {
    this.listeners.removeAll();
    this.observer?.disconnect();
    this.observer = null;
    this.panel = null;
  }

  /** Shows one tab's panel; the others are hidden and leave the tab order. */
  activate(index: number, focus: boolean): void {
    const panel = this.panel;
    const tab = this.tabs[index];
    if (!panel || !tab) return;
    this.tabs.forEach((each, i) => {
      const active = i === index;
      each.setAttribute('aria-selected', String(active));
      each.tabIndex = active ? 0 : -1;
      const target = this.doc.getElementById(each.getAttribute('aria-controls') ?? '');
      if (target) target.hidden = !active;
    });
    if (focus) tab.focus();
    panel.dataset.activeHudTab = tab.id.replace(/^developer-tab-/, '');
    this.refresh();
  }

  private onKey(event: KeyboardEvent, index: number): void {
    const count = this.tabs.length;
    const next = { ArrowRight: (index + 1) % count, ArrowLeft: (index - 1 + count) % count, Home: 0, End: count - 1 }[event.key];
    if (next === undefined) return;
    event.preventDefault();
    this.activate(next, true);
  }

  /** The rendering and debug tabs' fields from the scene and the build identity. */
  refresh(): void {
    const scene = this.scene;
    if (!scene || !this.panel) return;
    const profile = scene.getAttribute('data-graphics-profile');
    const read = (name: string): string => scene.getAttribute(name) || MISSING;
    const id = this.identity;
    this.write('hud-v2-render-profile', profile ?? 'adaptive');
    this.write('hud-v2-compositor', profile === 'legacy' ? 'Legacy safe' : 'Accelerated');
    this.write('hud-v2-provider', scene.getAttribute('data-provider-id') || read('data-provider-mode'));
    this.write('hud-v2-provider-status', read('data-provider-status'));
    this.write('hud-v2-build-version', id.version);
    this.write('hud-v2-build-commit', id.commit);
    this.write('hud-v2-build-branch', id.branch);
    this.write('hud-v2-build-number', id.buildNumber);
    this.write('hud-v2-build-profile', id.profile);
    this.write('hud-v2-build-runtime', `${id.runtime} · ${id.platform}`);
    for (const row of AURORA_ROWS) this.write(row.id, read(row.attribute));
  }

  private write(id: string, text: string): void {
    const element = this.doc.getElementById(id);
    if (element) writeText(element, text);
  }

  /** Four aurora rows in the debug grid, added once per page. */
  private addAuroraRows(): void {
    const grid = this.doc.querySelector('#developer-panel-debug .developer-grid');
    if (!grid || this.doc.getElementById(AURORA_ROWS[0]!.id)) return;
    for (const row of AURORA_ROWS) {
      const pair = this.doc.createElement('div');
      pair.className = 'developer-pair';
      const term = this.doc.createElement('dt');
      term.textContent = row.label;
      const value = this.doc.createElement('dd');
      value.id = row.id;
      value.textContent = MISSING;
      pair.append(term, value);
      grid.append(pair);
    }
  }
}
