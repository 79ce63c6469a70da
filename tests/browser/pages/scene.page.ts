// The scene engine alone, started in boot order, with the scene runtime's
// renders published as the current-conditions card would publish them.
import '../../../ui/styles/index.css';
import { localization } from '../../../ui/core/i18n';
import {
  LightingPhaseLayer,
  MasterScene,
  SceneOrchestrator,
  SceneRuntime,
  SkyPhaseControls,
  publishSceneWeather,
  type SceneWeather,
} from '../../../ui/scene';

const query = new URLSearchParams(location.search);
const scene = document.getElementById('scene')!;
localization.start();

// probe=off keeps the animated scene running however slow it is (benchmarks).
const masterScene = new MasterScene(query.get('probe') === 'off' ? { minimumMotionFps: 0 } : {});
const orchestrator = new SceneOrchestrator();
const lighting = new LightingPhaseLayer();
const now = query.get('now');
const runtime = new SceneRuntime(scene, now ? { now: () => new Date(now) } : {});
const controls = new SkyPhaseControls(runtime, scene);

masterScene.start(scene);
orchestrator.start(scene);
lighting.start(scene);
controls.start();
runtime.subscribe((state) => publishSceneWeather(scene, state.weather));
runtime.start();

Object.assign(window, {
  sceneHarness: {
    runtime,
    setWeather(weather: Partial<SceneWeather>): void {
      runtime.update((state) => ({ ...state, weather: { ...state.weather, ...weather } }));
    },
    stop(): void {
      controls.stop();
      runtime.stop();
      lighting.stop();
      orchestrator.stop();
      masterScene.stop();
    },
  },
});
document.documentElement.dataset.ready = 'true';
