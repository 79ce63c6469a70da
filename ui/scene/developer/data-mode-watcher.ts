// Started in every build, it reacts only to the developer panel's mode radios:
// a new data mode clears every weather preview and resets their controls, so
// a preview tried on mock data never lingers over live data.
import type { Controller } from '../../core/boot';
import { DATA_MODE_RADIO_NAME, isDataMode } from './developer-panel';
import { PREVIEW_ATTRIBUTES, PREVIEW_CONTROL_RESETS, requestSceneReevaluation } from './scene-previews';

export class DeveloperDataModeWatcher implements Controller {
  private listening = false;

  constructor(private readonly scene: HTMLElement, private readonly doc: Document = document) {}

  start(): void {
    if (this.listening) return;
    this.listening = true;
    this.doc.addEventListener('change', this.onChange, true);
  }

  stop(): void {
    this.listening = false;
    this.doc.removeEventListener('change', this.onChange, true);
  }

  private readonly onChange = (event: Event): void => {
    const radio = event.target;
    if (!(radio instanceof HTMLInputElement) || radio.type !== 'radio' || radio.name !== DATA_MODE_RADIO_NAME) return;
    if (!radio.checked || !isDataMode(radio.value)) return;
    for (const name of PREVIEW_ATTRIBUTES) this.scene.removeAttribute(name);
    for (const reset of PREVIEW_CONTROL_RESETS) {
      const control = this.doc.getElementById(reset.id);
      if (control instanceof HTMLInputElement) control.checked = false;
      else if (control instanceof HTMLSelectElement && reset.value !== null) control.value = reset.value;
    }
    this.scene.setAttribute('data-weather-preview-lifecycle', `cleared-for-${radio.value}`);
    requestSceneReevaluation(this.scene);
  };
}
