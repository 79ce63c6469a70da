// The developer weather source on screen: a small fixed line names the data
// mode at all times, whether the panel is open or the page is scrolled.
import type { Controller } from '../../core/boot';
import { localization as sharedLocalization, type LocalizationStore } from '../../core/i18n';
import { isDataMode } from './developer-panel';

export class DataModeIndicator implements Controller {
  readonly element: HTMLElement;
  private observer: MutationObserver | null = null;
  private scene: HTMLElement | null = null;

  constructor(private readonly doc: Document = document, private readonly localization: LocalizationStore = sharedLocalization) {
    this.element = doc.createElement('p');
    this.element.className = 'data-mode-indicator';
    this.element.id = 'developer-data-mode-indicator';
    this.element.setAttribute('role', 'status');
  }

  start(): void {
    const scene = this.doc.getElementById('scene');
    if (this.scene || !scene) return;
    this.scene = scene;
    // On the scene itself: inside the top bar its blur would pin a fixed element to the bar.
    scene.append(this.element);
    this.observer = new MutationObserver(() => this.render());
    this.observer.observe(scene, { attributes: true, attributeFilter: ['data-developer-mode'] });
    this.render();
  }

  stop(): void {
    this.observer?.disconnect();
    this.observer = null;
    this.scene = null;
    this.element.remove();
  }

  private render(): void {
    const mode = this.scene?.getAttribute('data-developer-mode');
    // An unknown mode is not live: it reads as test data.
    const shown = isDataMode(mode) ? mode : 'mock';
    const key = `developer.dataMode.${shown}`;
    this.element.dataset.mode = shown;
    // Through the text key, so a language change rewrites it.
    this.element.dataset.i18n = key;
    const text = this.localization.t(key);
    if (this.element.textContent !== text) this.element.textContent = text;
  }
}
