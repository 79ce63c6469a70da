// Each feature registers its controller in its slot here, one line each. The
// boot creates whatever is registered; empty slots are skipped.
import type { ControllerRegistration } from './core/boot';
import { LanguageSelector, localization } from './core/i18n';
import { UnitSelector, units } from './core/units';
import { MasterScene, masterSceneOptions } from './scene/master/master-scene';
import { SceneOrchestrator } from './scene/orchestrator/scene-orchestrator';
import { LightingPhaseLayer } from './scene/layers/lighting-phase-layer';
import { AtmosphereLayer } from './scene/layers/atmosphere/atmosphere-layer';
import { CameraDrift } from './scene/layers/camera/camera-drift';
import { ParallaxController } from './scene/layers/camera/parallax-controller';
import { CloudRuntime } from './scene/layers/clouds/cloud-runtime';
import { WeatherFogLayer } from './scene/layers/fog/weather-fog-layer';
import { RainLayer } from './scene/layers/precipitation/rain-layer';
import { SnowLayer } from './scene/layers/precipitation/snow-layer';
import { AppShellController } from './weather/current';
import { ForecastController } from './weather/forecast';
import { EarthquakeController } from './hazards/earthquakes';
import { VolcanoController } from './hazards/volcanoes';
import { RoadWeatherController } from './roads/road-weather';
import { WeatherAlertsController } from './hazards/warnings/weather-alerts-controller';
import { OfanflodController } from './hazards/avalanche/ofanflod-controller';
import { RegionalAvalanchePanel } from './hazards/avalanche/regional-avalanche-panel';
import { AuroraController } from './scene/aurora/aurora-controller';
import { AuroraVisualLayer } from './scene/layers/aurora-visual-layer';
import { DashboardLayout } from './core/dashboard';
import { NationalSummaryController } from './weather/national-summary';
import { AirQualityController } from './weather/air-quality';
import { ClearShell } from './core/clear';
import { FixedRouteAssessmentLoader, FixedRoutePanel } from './roads/route-panel';
import { unitRewrites } from './unit-rewrites';
import { createTelemetry, DataModeIndicator, DeveloperDataModeWatcher, DeveloperPanel, DeveloperTabs } from './scene/developer';
import { GraphicsQualitySelector } from './scene/quality/graphics-quality-selector';
import type { BootContext } from './core/boot';
import { JourneyPlanner, routeMapController } from './roads/journey';

// The fixed route's panel and its loader share one instance.
const fixedRoutePanel = (context: BootContext): FixedRoutePanel =>
  context.shared('fixedRoutePanel', () => new FixedRoutePanel({ developerTools: context.config.developerTools, query: context.query }));
export const registration: ControllerRegistration = {
  // The route map loads its map library: a module of its own, loaded by the boot.
  loadMapPreview: () => import('./roads/map').then(({ RouteMapPreview }) => routeMapController(new RouteMapPreview())),
  factories: {
    languageSelector: () => new LanguageSelector(),
    unitSelector: () => new UnitSelector(units, localization, unitRewrites),
    masterScene: (context) => new MasterScene(masterSceneOptions(context.query)),
    sceneOrchestrator: () => new SceneOrchestrator(),
    lightingLayer: () => new LightingPhaseLayer(),
    atmosphereLayer: () => new AtmosphereLayer(),
    fogBanks: () => new WeatherFogLayer(),
    rainLayer: () => new RainLayer(),
    snowLayer: () => new SnowLayer(),
    cloudLayers: () => new CloudRuntime(),
    cameraTimeline: (context) => context.shared('cameraDrift', () => new CameraDrift(context.scene)),
    cameraParallaxApplier: (context) => new ParallaxController(context.scene, context.shared('cameraDrift', () => new CameraDrift(context.scene))),
    appShell: (context) => new AppShellController(context.scene, {
      variant: context.variant, developerTools: context.config.developerTools, query: context.query,
      createDeveloperPanel: (callbacks) => new DeveloperPanel(callbacks),
    }),
    forecastPanel: (context) => new ForecastController(context.scene),
    earthquakes: (context) => new EarthquakeController(context.scene),
    volcanoes: (context) => new VolcanoController(context.scene),
    roadWeather: (context) => new RoadWeatherController({ developerTools: context.config.developerTools }),
    weatherWarnings: () => new WeatherAlertsController(),
    avalancheAlerts: () => new OfanflodController(),
    regionalAvalancheForecasts: () => new RegionalAvalanchePanel(),
    auroraOutlook: () => new AuroraController(),
    auroraRibbons: () => new AuroraVisualLayer(),
    dashboardLayout: (context) => new DashboardLayout(context.variant),
    nationalSummary: () => new NationalSummaryController(),
    airQuality: () => new AirQualityController(),
    clearShell: () => new ClearShell(),
    fixedRoutePanel: (context) => fixedRoutePanel(context),
    fixedRouteAssessmentLoader: (context) => new FixedRouteAssessmentLoader(fixedRoutePanel(context)),
    journeyPlannerView: (context) => new JourneyPlanner(context.journeyMode),
    developerPanel: () => new DeveloperTabs(),
    developerWeatherSource: () => new DataModeIndicator(),
    developerDataModeWatcher: (context) => new DeveloperDataModeWatcher(context.scene),
    graphicsQualitySelector: () => new GraphicsQualitySelector(),
    parallaxTelemetry: () => createTelemetry('parallax'),
    atmosphereTelemetry: () => createTelemetry('atmosphere'),
    cloudTelemetry: () => createTelemetry('cloud'),
    lightingTelemetry: () => createTelemetry('lighting'),
    auroraVisualTelemetry: () => createTelemetry('aurora'),
    fogTelemetry: () => createTelemetry('fog'),
    rainTelemetry: () => createTelemetry('rain'),
    snowTelemetry: () => createTelemetry('snow'),
    sceneTelemetry: () => createTelemetry('scene'),
  },
};
