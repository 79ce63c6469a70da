import { LANGUAGE_CHANGE_EVENT, localization } from '../core/i18n';
import type { SceneRuntime } from './scene-runtime';
import type { SceneState } from './scene-state';
import { nextSkyPhase, skyPhaseOf, stepSkyPhase, type SkyPhase } from './sky-phase';

export function skyPhaseName(phase: SkyPhase): string {
  return localization.t(`appShell.sky.${phase}`);
}

/** "Næst: Sólsetur": the caption of the button names the phase it goes to. */
export function nextSkyPhaseCaption(phase: SkyPhase): string {
  return `${localization.t('appShell.next')}: ${skyPhaseName(nextSkyPhase(phase))}`;
}

/**
 * Publishes the sky phase of every scene render (`data-sky-phase`,
 * `data-time`) and drives the next-sky-phase button.
 */
export class SkyPhaseControls {
  private unsubscribe: (() => void) | null = null;
  private button: HTMLButtonElement | null = null;

  constructor(
    private readonly runtime: SceneRuntime,
    private readonly scene: HTMLElement,
    private readonly now: () => Date = () => new Date(),
  ) {}

  start(): void {
    if (this.unsubscribe) return;
    this.button = this.scene.ownerDocument.querySelector<HTMLButtonElement>('#toggle-time');
    this.button?.addEventListener('click', this.onClick);
    window.addEventListener(LANGUAGE_CHANGE_EVENT, this.onLanguageChange);
    this.unsubscribe = this.runtime.subscribe((state) => this.render(state));
  }

  stop(): void {
    this.unsubscribe?.();
    this.unsubscribe = null;
    this.button?.removeEventListener('click', this.onClick);
    this.button = null;
    window.removeEventListener(LANGUAGE_CHANGE_EVENT, this.onLanguageChange);
  }

  render(state: SceneState): void {
    const phase = skyPhaseOf(state.time);
    this.scene.setAttribute('data-sky-phase', phase);
    this.scene.setAttribute('data-time', state.time.isDay ? 'day' : 'night');
    if (this.button) {
      this.button.textContent = nextSkyPhaseCaption(phase);
      this.button.setAttribute('aria-label', localization.t('appShell.showNextSkyPhase'));
    }
  }

  private readonly onClick = (): void => {
    this.runtime.update((state) => stepSkyPhase(state, this.now()));
  };

  private readonly onLanguageChange = (): void => {
    this.render(this.runtime.getState());
  };
}
