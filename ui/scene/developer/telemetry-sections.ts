// The developer panel's telemetry sections, one table each: what each field
// reads. Every reader shows "—" for a missing attribute.
import { prefersReducedMotion } from '../kit';
import { attributeText, MISSING } from './hud-section';
import { auroraPreview, fogPreview, lightingPreview, rainPreview, snowPreview } from './preview-controls';
import { TelemetrySection, type TelemetryContext, type TelemetryField, type TelemetryTable } from './telemetry-section';

type Read = (context: TelemetryContext) => string;

/** An attribute of the first element matching `selector` (the scene itself for "#scene"). */
const attr = (selector: string, name: string, suffix = ''): Read => (context) => {
  const element = selector === '#scene' ? context.scene : selector === '.master-scene' ? context.master : context.find(selector);
  const text = attributeText(element, name);
  return text === MISSING ? text : `${text}${suffix}`;
};

const field = (label: string, key: string, read: Read): TelemetryField => ({ label, key, read });
const legacy = (selector: string, name: string): TelemetryField => field('Legacy override', 'legacy', attr(selector, name));

const PLANES = [['Sky', 'sky'], ['Mountains', 'mountains'], ['Atmosphere', 'atmosphere'], ['Foreground', 'foreground'], ['UI', 'ui']] as const;

const parallax: TelemetryTable = {
  prefix: 'parallax', title: 'Parallax', headingId: 'developer-parallax-heading', statusId: 'parallax-hud-state',
  status: attr('.master-scene', 'data-parallax-state'), gridLabel: 'Parallax telemetry',
  fields: [
    ...PLANES.map(([label, id]) => field(label, id, attr('.master-scene', `data-parallax-depth-${id}`, '×'))),
    legacy('.master-scene', 'data-parallax-legacy-override'),
  ],
  reason: {
    id: 'parallax-hud-reason', initial: 'Parallax telemetry ræsist…',
    read: ({ master }) => {
      if (master?.getAttribute('data-parallax-legacy-override') === 'active') return 'Legacy graphics halda öllum sjónrænum lögum kyrrum; UI er alltaf 0.00×.';
      if (master?.getAttribute('data-parallax-state') === 'active') return 'Camera state er dreift yfir lögin samkvæmt skráðum dýptargildum.';
      return 'Parallax bíður eftir virkri camera motion.';
    },
  },
};

const shift = (axis: 'x' | 'y'): Read => ({ master }) => master?.style.getPropertyValue(`--parallax-atmosphere-${axis}`).trim() || '0%';

const atmosphere: TelemetryTable = {
  prefix: 'atmosphere', title: 'Atmosphere', headingId: 'developer-atmosphere-heading', statusId: 'atmosphere-hud-state',
  status: attr('.atmosphere-layer', 'data-atmosphere-state'), gridLabel: 'Atmosphere telemetry',
  fields: [
    field('Motion', 'motion', attr('.atmosphere-layer', 'data-atmosphere-motion')),
    legacy('.atmosphere-layer', 'data-atmosphere-legacy-override'),
    field('Parallax X', 'parallax-x', shift('x')),
    field('Parallax Y', 'parallax-y', shift('y')),
  ],
};

const CLOUDS = '.frelka-cloud-layer';
const cloud: TelemetryTable = {
  prefix: 'cloud', title: 'Cloud Runtime', headingId: 'developer-cloud-heading', statusId: 'cloud-hud-runtime',
  status: attr(CLOUDS, 'data-cloud-runtime'), gridLabel: 'Cloud runtime telemetry',
  fields: [
    field('State', 'state', attr(CLOUDS, 'data-cloud-state')),
    field('Graphics', 'graphics', attr('#scene', 'data-graphics-profile')),
    field('Motion', 'motion', ({ scene }) => (scene.getAttribute('data-graphics-profile') === 'legacy' || prefersReducedMotion() ? 'static' : 'ready')),
    field('DOM owner', 'dom-owner', () => 'controller'),
  ],
};

const LIGHTING = '.lighting-layer';
const lighting: TelemetryTable = {
  prefix: 'lighting', title: 'Lighting', headingId: 'developer-lighting-heading', statusId: 'lighting-hud-state',
  status: attr(LIGHTING, 'data-lighting-state'),
  fields: [
    field('Phase', 'phase', attr(LIGHTING, 'data-lighting-phase')),
    field('Source', 'source', attr(LIGHTING, 'data-lighting-source')),
    field('Transition', 'transition', attr(LIGHTING, 'data-lighting-transition')),
    field('Brightness', 'brightness', attr(LIGHTING, 'data-lighting-brightness')),
    field('Contrast', 'contrast', attr(LIGHTING, 'data-lighting-contrast')),
    field('Saturation', 'saturation', attr(LIGHTING, 'data-lighting-saturation')),
    legacy(LIGHTING, 'data-lighting-legacy-override'),
  ],
  control: lightingPreview,
};

const AURORA = '.aurora-visual-layer';
const aurora: TelemetryTable = {
  prefix: 'aurora-visual', title: 'Aurora Visual', headingId: 'developer-aurora-visual-heading', statusId: 'aurora-visual-hud-state',
  status: attr(AURORA, 'data-aurora-visual-state'),
  fields: [
    field('Reason', 'reason', attr(AURORA, 'data-aurora-visual-reason')),
    field('Phase', 'phase', attr(AURORA, 'data-aurora-visual-phase')),
    field('Lighting', 'lighting', attr(AURORA, 'data-aurora-visual-lighting-phase')),
    field('Motion', 'motion', attr(AURORA, 'data-aurora-visual-motion')),
    field('Score', 'score', attr(AURORA, 'data-aurora-visual-score')),
    field('Live score', 'live-score', attr(AURORA, 'data-aurora-visual-live-score')),
    field('Intensity', 'intensity', attr(AURORA, 'data-aurora-visual-intensity')),
    legacy(AURORA, 'data-aurora-visual-legacy-override'),
    field('Preview', 'preview', ({ scene }) => scene.getAttribute('data-aurora-preview') || 'inactive'),
  ],
  control: auroraPreview,
};

const FOG = '.fog-layer';
const fog: TelemetryTable = {
  prefix: 'fog', title: 'Fog', headingId: 'developer-fog-heading', statusId: 'fog-hud-state',
  status: attr(FOG, 'data-fog-state'),
  fields: [
    field('Level', 'level', attr(FOG, 'data-fog-level')),
    field('Density', 'density', attr(FOG, 'data-fog-density')),
    field('Height', 'height', attr(FOG, 'data-fog-height')),
    field('Motion', 'motion', attr(FOG, 'data-fog-motion')),
    field('Source', 'source', attr(FOG, 'data-fog-source')),
    legacy(FOG, 'data-fog-legacy-override'),
  ],
  control: fogPreview,
};

const RAIN = '.rain-layer';
const rain: TelemetryTable = {
  prefix: 'rain', title: 'Rain', headingId: 'developer-rain-heading', statusId: 'rain-hud-state',
  status: attr(RAIN, 'data-rain-state'),
  fields: [
    field('Intensity', 'intensity', attr(RAIN, 'data-rain-intensity')),
    field('Source', 'source', attr(RAIN, 'data-rain-source')),
    field('Rate', 'rate', attr(RAIN, 'data-rain-rate', ' mm/klst.')),
    field('Wind', 'wind', attr(RAIN, 'data-rain-wind')),
    field('Motion', 'motion', attr(RAIN, 'data-rain-motion')),
    legacy(RAIN, 'data-rain-legacy-override'),
    field('Preview', 'preview', attr(RAIN, 'data-rain-preview')),
  ],
  control: rainPreview,
};

const SNOW = '.snow-layer';
const snow: TelemetryTable = {
  prefix: 'snow', title: 'Snow', headingId: 'developer-snow-heading', statusId: 'snow-hud-state',
  status: attr(SNOW, 'data-snow-state'),
  fields: [
    field('Intensity', 'intensity', attr(SNOW, 'data-snow-intensity')),
    field('Source', 'source', attr(SNOW, 'data-snow-source')),
    field('Motion', 'motion', attr(SNOW, 'data-snow-motion')),
    field('Flakes', 'flakes', attr(SNOW, 'data-snow-flake-count')),
    field('Rate', 'rate', attr(SNOW, 'data-snow-rate', ' mm/klst.')),
    field('Temperature', 'temperature', attr(SNOW, 'data-snow-temperature')),
    field('Wind', 'wind', attr(SNOW, 'data-snow-wind')),
    legacy(SNOW, 'data-snow-legacy-override'),
  ],
  control: snowPreview,
};

const sceneAttr = (name: string, suffix = ''): Read => attr('#scene', `data-scene-${name}`, suffix);
const sceneState: TelemetryTable = {
  prefix: 'scene', title: 'Scene State', headingId: 'developer-scene-heading', statusId: 'scene-hud-engine',
  status: sceneAttr('engine'),
  fields: [
    field('Temperature', 'temperature', sceneAttr('temperature', ' °C')),
    field('Precipitation', 'precipitation', sceneAttr('precipitation', ' mm/h')),
    field('Wind speed', 'wind-speed', sceneAttr('wind-speed', ' m/s')),
    field('Wind direction', 'wind-direction', sceneAttr('wind-direction', '°')),
    field('Cloud cover', 'cloud-cover', sceneAttr('cloud-cover')),
    field('Humidity', 'humidity', sceneAttr('humidity')),
    field('Visibility', 'visibility', sceneAttr('visibility', ' m')),
    field('Dew point', 'dew-point', sceneAttr('dew-point', ' °C')),
    field('Condition', 'condition', sceneAttr('condition')),
  ],
};

export const TELEMETRY_TABLES = { parallax, atmosphere, cloud, lighting, aurora, fog, rain, snow, scene: sceneState } as const;

export type TelemetryName = keyof typeof TELEMETRY_TABLES;

export function createTelemetry(name: TelemetryName, doc: Document = document): TelemetrySection {
  return new TelemetrySection(TELEMETRY_TABLES[name], doc);
}
