import type { RuntimeConfig } from '../config/runtime-config';
import type { UiVariant } from '../config/settings';
import { BootSequencer } from './boot-sequencer';
import type { BootContext, Controller, DataLoadingController, ShowableController } from './controller';
import { ControllerSet, type ControllerRegistration } from './controller-registry';
import { CLASSIC_CAMERA, CLASSIC_SCENE_LAYERS, DEFERRED_ORDER, DEVELOPER_DEFERRED_ORDER, type ControllerSlot } from './controller-slots';
import type { FrameScheduler } from './frame-scheduler';
import { decideJourneyMode } from './journey-mode';

export interface BootOptions {
  document: Document;
  window: Window;
  search: string;
  config: RuntimeConfig;
  variant: UiVariant;
  registration: ControllerRegistration;
  stores: readonly { start(): void }[];
  frames?: FrameScheduler;
}

export interface BootHandle {
  readonly sequencer: BootSequencer;
  readonly controllers: ControllerSet;
  /** Settles when the sequencer has reached "ready" or was stopped. */
  readonly done: Promise<void>;
  teardown(): void;
}

/** The work of DOMContentLoaded: stores, document attributes, controllers, sequencer. */
export function boot(options: BootOptions): BootHandle {
  const { document: doc, window: win, config, variant, registration } = options;
  const query = new URLSearchParams(options.search);

  for (const store of options.stores) store.start();
  const root = doc.documentElement;
  root.setAttribute('data-ui-variant', variant);
  root.setAttribute('data-runtime-profile', config.profile);

  if (variant === 'clear' || config.testerBuild || config.profile === 'production' || query.get('map') === '1') {
    loadMapPreview(win, registration);
  }

  const scene = doc.getElementById('scene');
  if (!scene) throw new Error('Required scene element not found: #scene');
  scene.setAttribute('data-runtime-profile', config.profile);
  scene.setAttribute('data-tester-build', String(config.testerBuild));
  scene.setAttribute('data-ui-variant', variant);

  const sharedInstances = new Map<string, unknown>();
  const context: BootContext = {
    scene,
    config,
    variant,
    journeyMode: decideJourneyMode(variant, config.profile, query.get('journeyMode')),
    query,
    shared<T>(key: string, create: () => T): T {
      if (!sharedInstances.has(key)) sharedInstances.set(key, create());
      return sharedInstances.get(key) as T;
    },
  };
  const controllers = ControllerSet.create(registration.factories, context);

  const coreStart = (): void => {
    if (variant === 'clear') controllers.start('clearShell');
    if (variant === 'classic') for (const slot of CLASSIC_SCENE_LAYERS) controllers.start(slot, scene);
    controllers.start('fixedRoutePanel');
    const routePanel = controllers.get('fixedRoutePanel') as Partial<DataLoadingController> | undefined;
    if (routePanel?.shouldLoadData?.() === true) controllers.start('fixedRouteAssessmentLoader');
    controllers.start('journeyPlannerView');
    controllers.start('languageSelector');
    controllers.start('unitSelector');
    if (config.testerBuild || config.profile === 'production' || variant === 'clear') {
      (controllers.get('journeyPlannerView') as Partial<ShowableController> | undefined)?.show?.();
    }
    controllers.start('developerDataModeWatcher');
    controllers.start('appShell');
    if (variant === 'classic') for (const slot of CLASSIC_CAMERA) controllers.start(slot, scene);
  };

  const starts = (slots: readonly ControllerSlot[]) => slots
    .filter((slot) => controllers.get(slot) !== undefined)
    .map((slot) => () => controllers.start(slot));
  // The cards start before the graphics wait, so their kept answers show at
  // once; their requests wait for it.
  const early = starts(DEFERRED_ORDER);
  const deferred = starts(config.developerTools ? DEVELOPER_DEFERRED_ORDER : []);

  const sequencer = new BootSequencer(scene, coreStart, deferred, options.frames, { early });
  let tornDown = false;
  const teardown = (): void => {
    if (tornDown) return;
    tornDown = true;
    sequencer.stop();
    controllers.stopAll();
  };
  const done = sequencer.start();
  win.addEventListener('beforeunload', teardown, { once: true });
  return { sequencer, controllers, done, teardown };
}

function loadMapPreview(win: Window, registration: ControllerRegistration): void {
  const load = registration.loadMapPreview;
  if (!load) return;
  let unloaded = false;
  let preview: Controller | null = null;
  win.addEventListener('beforeunload', () => { unloaded = true; preview?.stop(); }, { once: true });
  // Boot does not wait for the map module; a failed import is the map's own to report.
  load().then((controller) => {
    if (unloaded) return;
    preview = controller;
    controller.start();
  }, (error: unknown) => {
    console.info('[Boot] map preview failed to load:', error);
  });
}
