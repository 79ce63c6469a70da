// The control strip (drag handle and collapse toggle) and the content wrapper
// a module panel gets once; labels are refreshed on every layout pass.
import type { DashboardModule } from './dashboard-modules';

type Translate = (key: string) => string;

const CONTROLS_CLASS = 'dashboard-module-controls';
const CONTENT_CLASS = 'dashboard-module-content';

export function ensureModuleChrome(panel: HTMLElement, module: DashboardModule): void {
  if (panel.querySelector(`:scope > .${CONTROLS_CLASS}`)) return;
  const doc = panel.ownerDocument;
  const content = doc.createElement('div');
  content.className = CONTENT_CLASS;
  content.id = `dashboard-module-content-${module.id}`;
  content.append(...Array.from(panel.childNodes));

  const controls = doc.createElement('div');
  controls.className = CONTROLS_CLASS;
  const handle = doc.createElement('button');
  handle.type = 'button';
  handle.className = 'dashboard-drag-handle';
  handle.draggable = false;
  handle.dataset.dashboardDragHandle = 'true';
  handle.textContent = '⠿';
  const toggle = doc.createElement('button');
  toggle.type = 'button';
  toggle.className = 'dashboard-collapse-toggle';
  toggle.dataset.dashboardCollapseToggle = 'true';
  toggle.setAttribute('aria-controls', content.id);
  // Names the card while its content is folded away.
  const name = doc.createElement('span');
  name.className = 'dashboard-module-name';
  controls.append(handle, name, toggle);
  panel.append(controls, content);
}

export function labelModuleChrome(panel: HTMLElement, module: DashboardModule, collapsed: boolean, t: Translate): void {
  const label = t(module.labelKey);
  const handle = panel.querySelector<HTMLElement>(':scope > .dashboard-module-controls > .dashboard-drag-handle');
  if (handle) {
    handle.setAttribute('aria-label', `${t('dashboard.move')} ${label}`);
    handle.title = t('dashboard.dragHint');
  }
  const name = panel.querySelector<HTMLElement>(':scope > .dashboard-module-controls > .dashboard-module-name');
  if (name) name.textContent = label;
  const toggle = panel.querySelector<HTMLElement>(':scope > .dashboard-module-controls > .dashboard-collapse-toggle');
  if (toggle) {
    toggle.textContent = collapsed ? '▶' : '▼';
    toggle.setAttribute('aria-expanded', collapsed ? 'false' : 'true');
    toggle.setAttribute('aria-label', `${t(collapsed ? 'dashboard.expand' : 'dashboard.collapse')} ${label}`);
    toggle.title = t(collapsed ? 'dashboard.expandCard' : 'dashboard.collapseCard');
  }
}
