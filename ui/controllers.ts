// Each feature registers its controller in its slot here, one line each. The
// boot creates whatever is registered; empty slots are skipped.
import type { ControllerRegistration } from './core/boot';
import { LanguageSelector } from './core/i18n';
import { UnitSelector } from './core/units';
import { MasterScene } from './scene/master/master-scene';
import { SceneOrchestrator } from './scene/orchestrator/scene-orchestrator';
import { LightingPhaseLayer } from './scene/layers/lighting-phase-layer';

export const registration: ControllerRegistration = {
  factories: {
    languageSelector: () => new LanguageSelector(),
    unitSelector: () => new UnitSelector(),
    masterScene: () => new MasterScene(),
    sceneOrchestrator: () => new SceneOrchestrator(),
    lightingLayer: () => new LightingPhaseLayer(),
  },
};
