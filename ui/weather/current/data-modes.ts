// The developer data modes: "live" asks the providers for the chosen place,
// "mock" shows the built-in record, "simulation" shows the developer panel's
// weather. Each mode's provider and scene attributes, written in one place.
import type { UiVariant } from '../../core/config/settings';
import type { SkyPhase } from '../../scene';
import type { DataMode, WeatherEngine } from './app-shell-types';
import { SimulationAuroraScore } from './simulation-aurora-score';
import type { CurrentCardFacts } from './current-card-view';
import { hasScenePreview } from '../../scene/developer/scene-previews';
import { MOCK_PROVIDER_ID } from '../providers';

/** Development builds of the classic variant start on the built-in record. */
export function initialDataMode(developerTools: boolean, variant: UiVariant): DataMode {
  return developerTools && variant === 'classic' ? 'mock' : 'live';
}

export function enterLiveMode(scene: HTMLElement, engine: WeatherEngine): void {
  engine.setActiveProvider('open-meteo');
  scene.setAttribute('data-developer-mode', 'live');
  scene.setAttribute('data-provider-mode', 'live');
}

export function enterMockMode(scene: HTMLElement, engine: WeatherEngine): void {
  engine.setActiveProvider('mock');
  scene.setAttribute('data-provider-mode', 'mock');
}

/** Mock or simulated data, a preset, the built-in record or a scene preview: not live. */
export function showsTestData(mode: DataMode, facts: CurrentCardFacts, scene: HTMLElement): boolean {
  const { weatherSource: source, answeringProviderId } = facts;
  if (mode !== 'live' || source === 'preset' || source === 'simulation') return true;
  return (source === 'provider' && answeringProviderId === MOCK_PROVIDER_ID) || hasScenePreview(scene);
}

/**
 * The top bar's word for the data on screen: "test data" only while it really
 * is (the built-in record, a simulation or a preset); live, where it comes from.
 * Written through the element's text key so a language change keeps it.
 */
export function writeProviderLabel(doc: Document, testData: boolean, t: (key: string) => string): void {
  const label = doc.querySelector<HTMLElement>('.provider-label');
  const key = testData ? 'appShell.providerLabel' : 'appShell.providerLabelLive';
  if (!label || label.dataset.i18n === key) return;
  label.dataset.i18n = key;
  label.textContent = t(key);
}

/** What a simulation changes on the scene, and gives back when it ends. */
export class SimulationMode {
  private readonly auroraScore: SimulationAuroraScore;

  constructor(private readonly scene: HTMLElement) {
    this.auroraScore = new SimulationAuroraScore(scene);
  }

  /** Shows the aurora at the simulation's score and marks the providers off. */
  enter(): void {
    this.auroraScore.borrow();
    this.writeAttributes();
  }

  writeAttributes(): void {
    this.scene.setAttribute('data-provider-status', 'simulation');
    this.scene.setAttribute('data-provider-mode', 'simulation');
    this.scene.setAttribute('data-provider-id', 'simulation');
  }

  /** The simulated sky, not the clock, sets the lighting phase. */
  followSky(phase: SkyPhase): void {
    this.scene.setAttribute('data-lighting-phase-override', phase === 'twilight' ? 'night' : phase);
  }

  /** Back to the clock's lighting and the aurora card's own score. */
  leave(): void {
    this.scene.removeAttribute('data-lighting-phase-override');
    this.auroraScore.giveBack();
  }

  /** On stop: the aurora card's score goes back; the lighting override stays with the page. */
  release(): void {
    this.auroraScore.giveBack();
  }
}
