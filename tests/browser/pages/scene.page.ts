// The scene engine alone, started in boot order, with the scene runtime's
// renders published as the current-conditions card would publish them.
import '../../../ui/styles/index.css';
import { localization } from '../../../ui/core/i18n';
import '../../../ui/messages';
import {
  LightingPhaseLayer,
  MasterScene,
  SceneOrchestrator,
  SceneRuntime,
  SkyPhaseControls,
  atmosphereComposer,
  publishSceneWeather,
  skyPhaseOf,
  SKY_PHASE_PRESETS,
  type SceneWeather,
} from '../../../ui/scene';
import { CloudRuntime } from '../../../ui/scene/layers/clouds/cloud-runtime';
import { AtmosphereLayer } from '../../../ui/scene/layers/atmosphere/atmosphere-layer';
import { CameraDrift } from '../../../ui/scene/layers/camera/camera-drift';
import { ParallaxController } from '../../../ui/scene/layers/camera/parallax-controller';
import { WeatherFogLayer } from '../../../ui/scene/layers/fog/weather-fog-layer';
import { RainLayer } from '../../../ui/scene/layers/precipitation/rain-layer';
import { SnowLayer } from '../../../ui/scene/layers/precipitation/snow-layer';
import { sceneWeatherCase } from '../../support/scene-weathers';

const query = new URLSearchParams(location.search);
const scene = document.getElementById('scene')!;
localization.start();

// probe=off keeps the animated scene running however slow it is (benchmarks).
const masterScene = new MasterScene(query.get('probe') === 'off' ? { minimumMotionFps: 0 } : {});
const orchestrator = new SceneOrchestrator();
const lighting = new LightingPhaseLayer();
const atmosphere = new AtmosphereLayer();
const fog = new WeatherFogLayer();
const rain = new RainLayer();
const snow = new SnowLayer();
const clouds = new CloudRuntime();
const now = query.get('now');
const runtime = new SceneRuntime(scene, now ? { now: () => new Date(now) } : {});
const controls = new SkyPhaseControls(runtime, scene);
const camera = new CameraDrift(scene);
const parallax = new ParallaxController(scene, camera);

/** Puts a named weather and its phase into the scene, as a provider answer and the clock would. */
function applyWeatherCase(name: string): void {
  const entry = sceneWeatherCase(name);
  if (!entry) return;
  scene.setAttribute('data-lighting-phase-override', entry.phase);
  const preset = SKY_PHASE_PRESETS[entry.phase];
  runtime.update((state) => {
    const time = { ...state.time, dayProgress: preset.dayProgress, isDay: preset.isDay };
    return { ...state, time, lighting: { ...preset.lighting }, weather: { ...entry.weather }, atmosphere: atmosphereComposer.compose(entry.weather, time) };
  });
}

masterScene.start(scene);
orchestrator.start(scene);
lighting.start(scene);
atmosphere.start(scene);
fog.start(scene);
rain.start(scene);
snow.start(scene);
clouds.start(scene);
controls.start();
runtime.subscribe((state) => {
  scene.setAttribute('data-sky-phase', skyPhaseOf(state.time));
  scene.setAttribute('data-time', state.time.isDay ? 'day' : 'night');
  publishSceneWeather(scene, state.weather);
});
runtime.start();
camera.start();
parallax.start();
const initial = query.get('weather');
if (initial) applyWeatherCase(initial);

Object.assign(window, {
  sceneHarness: {
    runtime,
    applyWeatherCase,
    setWeather(weather: Partial<SceneWeather>): void {
      runtime.update((state) => ({ ...state, weather: { ...state.weather, ...weather } }));
    },
    camera,
    stop(): void {
      parallax.stop();
      camera.stop();
      controls.stop();
      runtime.stop();
      clouds.stop();
      snow.stop();
      rain.stop();
      fog.stop();
      atmosphere.stop();
      lighting.stop();
      orchestrator.stop();
      masterScene.stop();
    },
  },
});
document.documentElement.dataset.ready = 'true';
