import { beforeEach, describe, expect, it } from 'vitest';
import { createRuntimeConfig } from '../config/runtime-config';
import type { RuntimeProfile, UiVariant } from '../config/settings';
import { boot } from './boot';
import { BootSequencer } from './boot-sequencer';
import type { BootContext, Controller, ControllerFactory } from './controller';
import { CONTROLLER_SLOTS, type ControllerSlot } from './controller-slots';
import type { FrameScheduler } from './frame-scheduler';
import { decideJourneyMode } from './journey-mode';
import { CardLifecycle, RequestGate } from '../card';

/** Frames that advance a fake clock by 16 ms each. */
function fakeFrames(onFrame: (time: number) => void = () => {}): FrameScheduler & { frames: number } {
  const clock = { time: 0, frames: 0 };
  return {
    get frames() { return clock.frames; },
    now: () => clock.time,
    nextFrame: async () => { clock.time += 16; clock.frames += 1; onFrame(clock.time); },
  };
}

function sceneDocument(): HTMLElement {
  document.body.innerHTML = '<section id="scene"><div class="master-scene"></div></section>';
  return document.getElementById('scene')!;
}

/** A factory for every slot, recording starts and stops in one log. */
function recordingFactories(log: string[], contexts: BootContext[] = []): Partial<Record<ControllerSlot, ControllerFactory>> {
  const factories: Partial<Record<ControllerSlot, ControllerFactory>> = {};
  for (const slot of CONTROLLER_SLOTS) {
    factories[slot] = (context) => {
      contexts.push(context);
      const controller: Controller & { shouldLoadData?: () => boolean; show?: () => void } = {
        start: (scene?: HTMLElement) => log.push(`start ${slot}${scene ? ' +scene' : ''}`),
        stop: () => log.push(`stop ${slot}`),
      };
      if (slot === 'fixedRoutePanel') controller.shouldLoadData = () => false;
      if (slot === 'journeyPlannerView') controller.show = () => log.push('show journeyPlannerView');
      return controller;
    };
  }
  return factories;
}

function bootWith(profile: RuntimeProfile, search = '', variant: UiVariant = 'classic', factories?: Partial<Record<ControllerSlot, ControllerFactory>>) {
  const log: string[] = [];
  const contexts: BootContext[] = [];
  const stores = [{ start: () => log.push('store') }];
  const handle = boot({
    document, window, search, variant, stores, frames: fakeFrames(),
    config: createRuntimeConfig(profile, search),
    registration: { factories: factories ?? recordingFactories(log, contexts) },
  });
  return { handle, log, contexts };
}

beforeEach(() => {
  sceneDocument();
});

describe('BootSequencer', () => {
  it('moves through its states and runs one deferred entry per frame', async () => {
    const scene = document.getElementById('scene')!;
    const seen: string[] = [];
    new MutationObserver(() => seen.push(`${scene.dataset.bootState}/${scene.getAttribute('aria-busy')}`))
      .observe(scene, { attributes: true, attributeFilter: ['data-boot-state'] });
    const framesAtEntry: number[] = [];
    const frames = fakeFrames((time) => {
      // The master scene reports its frame rate on the third frame.
      if (time === 48) scene.querySelector('.master-scene')!.setAttribute('data-measured-motion-fps', '60');
    });
    const sequencer = new BootSequencer(scene, () => framesAtEntry.push(frames.frames), [
      () => framesAtEntry.push(frames.frames), () => framesAtEntry.push(frames.frames),
    ], frames);
    const states: string[] = [];
    const done = sequencer.start();
    states.push(scene.dataset.bootState!);
    await done;
    await Promise.resolve();
    expect(states).toEqual(['detecting-graphics']);
    expect(seen.at(-1)).toBe('ready/false');
    expect(scene.dataset.bootState).toBe('ready');
    expect(framesAtEntry).toEqual([0, 4, 5]);
    expect(frames.frames).toBe(6);
  });

  it('ends the graphics wait after 3200 ms when nothing reports', async () => {
    const scene = document.getElementById('scene')!;
    scene.innerHTML = '';
    let reachedAt = -1;
    const frames = fakeFrames();
    await new BootSequencer(scene, () => {}, [() => { reachedAt = frames.now(); }], frames).start();
    expect(reachedAt).toBeGreaterThanOrEqual(3200);
    expect(reachedAt).toBeLessThan(3200 + 40);
  });

  it.each([['data-graphics-profile', 'legacy'], ['data-ui-variant', 'clear']])('%s "%s" ends the wait at once', async (name, value) => {
    const scene = document.getElementById('scene')!;
    scene.innerHTML = '';
    scene.setAttribute(name, value);
    const frames = fakeFrames();
    await new BootSequencer(scene, () => {}, [], frames).start();
    expect(frames.frames).toBe(1);
    scene.removeAttribute(name);
  });

  it('starts the early entries a frame after the core and holds their requests until the graphics wait ends', async () => {
    const scene = document.getElementById('scene')!;
    const gate = new RequestGate();
    const card = new CardLifecycle({ gate });
    const events: string[] = [];
    const frames = fakeFrames((time) => {
      if (time === 64) {
        events.push('graphics');
        scene.querySelector('.master-scene')!.setAttribute('data-measured-motion-fps', '60');
      }
    });
    const sequencer = new BootSequencer(scene, () => events.push('core'), [() => events.push('deferred')], frames, {
      gate,
      early: [() => {
        events.push(`early at ${frames.now()}`);
        card.start(scene);
        void card.request(async () => { events.push('request'); return 1; });
      }],
    });
    await sequencer.start();
    expect(events).toEqual(['core', 'early at 16', 'graphics', 'request', 'deferred']);
    expect(gate.held).toBe(false);
    // A card started after the boot asks at once.
    const later = new CardLifecycle({ gate });
    later.start(scene);
    let asked = false;
    void later.request(async () => { asked = true; });
    expect(asked).toBe(true);
    card.stop();
    later.stop();
  });

  it('a stop during the wait opens the gate, so no held request hangs', async () => {
    const scene = document.getElementById('scene')!;
    scene.innerHTML = '';
    const gate = new RequestGate();
    const sequencer = new BootSequencer(scene, () => {}, [], fakeFrames((time) => { if (time > 100) sequencer.stop(); }), {
      gate, early: [() => {}],
    });
    await sequencer.start();
    expect(gate.held).toBe(false);
  });

  it('stopping during the wait starts no deferred entry and never reaches ready', async () => {
    const scene = document.getElementById('scene')!;
    scene.innerHTML = '';
    let started = 0;
    const sequencer = new BootSequencer(scene, () => {}, [() => { started += 1; }], fakeFrames((time) => {
      if (time > 500) sequencer.stop();
    }));
    await sequencer.start();
    expect(started).toBe(0);
    expect(scene.dataset.bootState).toBe('detecting-graphics');
    expect(scene.getAttribute('aria-busy')).toBe('true');
  });
});

describe('boot', () => {
  it('starts the core in order, then the cards, and tears down in the fixed order exactly once', async () => {
    const { handle, log } = bootWith('production');
    await handle.done;
    const core = log.slice(0, log.indexOf('start dashboardLayout'));
    expect(core).toEqual([
      'store',
      'start masterScene +scene', 'start sceneOrchestrator +scene', 'start lightingLayer +scene', 'start atmosphereLayer +scene',
      'start auroraRibbons +scene', 'start fogBanks +scene', 'start rainLayer +scene', 'start snowLayer +scene', 'start cloudLayers +scene',
      'start fixedRoutePanel', 'start journeyPlannerView', 'start languageSelector', 'start unitSelector', 'show journeyPlannerView',
      'start developerDataModeWatcher', 'start appShell', 'start cameraTimeline +scene', 'start cameraParallaxApplier +scene',
    ]);
    expect(log.slice(core.length)).toEqual([
      'dashboardLayout', 'forecastPanel', 'nationalSummary', 'roadWeather', 'auroraOutlook', 'airQuality', 'weatherWarnings',
      'avalancheAlerts', 'regionalAvalancheForecasts', 'earthquakes', 'volcanoes',
    ].map((slot) => `start ${slot}`));
    expect(document.getElementById('scene')!.dataset.bootState).toBe('ready');

    log.length = 0;
    window.dispatchEvent(new Event('beforeunload'));
    window.dispatchEvent(new Event('beforeunload'));
    handle.teardown();
    // Every controller is stopped, started or not, once and in order: the
    // cards, the selectors, the developer tools, the shell, then the scene
    // layers from the top down to the master scene.
    expect(log).toEqual([
      'volcanoes', 'earthquakes', 'weatherWarnings', 'avalancheAlerts', 'regionalAvalancheForecasts', 'airQuality',
      'auroraOutlook', 'roadWeather', 'nationalSummary', 'forecastPanel', 'fixedRouteAssessmentLoader',
      'fixedRoutePanel', 'journeyPlannerView', 'unitSelector', 'languageSelector', 'sceneTelemetry', 'snowTelemetry',
      'rainTelemetry', 'fogTelemetry', 'auroraVisualTelemetry', 'lightingTelemetry', 'cloudTelemetry',
      'atmosphereTelemetry', 'parallaxTelemetry', 'graphicsQualitySelector', 'developerWeatherSource',
      'developerPanel', 'dashboardLayout', 'clearShell', 'cameraParallaxApplier', 'cameraTimeline', 'appShell',
      'developerDataModeWatcher', 'cloudLayers', 'snowLayer', 'rainLayer', 'fogBanks', 'auroraRibbons',
      'atmosphereLayer', 'lightingLayer', 'sceneOrchestrator', 'masterScene',
    ].map((slot) => `stop ${slot}`));
  });

  it('writes the build attributes and the tester request before any controller starts', () => {
    let attributesAtFirstStart: Record<string, string> = {};
    const scene = document.getElementById('scene')!;
    const factories: Partial<Record<ControllerSlot, ControllerFactory>> = {
      masterScene: () => ({
        start: () => { attributesAtFirstStart = { ...scene.dataset } as Record<string, string>; },
        stop: () => {},
      }),
    };
    const { handle } = bootWith('tester', '', 'classic', factories);
    handle.teardown();
    expect(attributesAtFirstStart).toMatchObject({
      runtimeProfile: 'tester', testerBuild: 'true', uiVariant: 'classic', bootState: 'booting',
      developerMode: 'live', providerMode: 'live', requestedLocationId: 'reykjavik', requestedLocationName: 'Reykjavík',
      requestedLatitude: '64.1466', requestedLongitude: '-21.9426',
    });
    expect(document.documentElement.dataset.runtimeProfile).toBe('tester');
    expect(document.documentElement.dataset.uiVariant).toBe('classic');
  });

  it('runs with no controllers at all', async () => {
    const { handle } = bootWith('production', '', 'classic', {});
    await handle.done;
    expect(document.getElementById('scene')!.dataset.bootState).toBe('ready');
    expect(() => handle.teardown()).not.toThrow();
  });

  it('fails without #scene, after the stores', () => {
    document.body.innerHTML = '';
    const log: string[] = [];
    expect(() => boot({
      document, window, search: '', variant: 'classic', frames: fakeFrames(),
      config: createRuntimeConfig('production', ''),
      stores: [{ start: () => log.push('store') }],
      registration: { factories: recordingFactories(log) },
    })).toThrow('Required scene element not found: #scene');
    expect(log).toEqual(['store']);
  });

  it.each([
    ['production', '?developer=1&journeyMode=demo', false, 'live', true],
    ['tester', '', false, 'live', true],
    ['tester', '?developer=1', true, 'live', true],
    ['development', '?journeyMode=demo', true, 'demo', false],
    ['development', '?journeyMode=live', true, 'live', false],
    ['development', '', true, 'demo', false],
  ] as const)('%s %s: developer tools %s, journey %s, shown %s', async (profile, search, developer, journey, shown) => {
    const { handle, log, contexts } = bootWith(profile, search);
    await handle.done;
    handle.teardown();
    expect(log.includes('start sceneTelemetry')).toBe(developer);
    expect(log.includes('show journeyPlannerView')).toBe(shown);
    expect(contexts[0]!.journeyMode).toBe(journey);
    if (developer) expect(log.filter((line) => line.startsWith('start')).at(-1)).toBe('start sceneTelemetry');
  });

  it('starts the route assessment loader only when the panel asks for data', () => {
    const log: string[] = [];
    const factories = recordingFactories(log);
    factories.fixedRoutePanel = () => ({ start: () => log.push('start fixedRoutePanel'), stop: () => {}, shouldLoadData: () => true });
    const { handle } = bootWith('production', '', 'classic', factories);
    handle.teardown();
    expect(log.indexOf('start fixedRouteAssessmentLoader')).toBe(log.indexOf('start fixedRoutePanel') + 1);
  });

  it('the clear variant starts its shell instead of the scene layers', () => {
    const log: string[] = [];
    const { handle } = bootWith('production', '', 'clear', recordingFactories(log));
    handle.teardown();
    expect(log[0]).toBe('start clearShell');
    expect(log.some((line) => line.startsWith('start masterScene') || line.startsWith('start cameraTimeline'))).toBe(false);
  });

  it('loads the map preview lazily in delivered builds and stops it on unload', async () => {
    const log: string[] = [];
    const preview: Controller = { start: () => log.push('start map'), stop: () => log.push('stop map') };
    for (const [profile, search, expected] of [['development', '', false], ['development', '?map=1', true], ['production', '', true]] as const) {
      log.length = 0;
      sceneDocument();
      const handle = boot({
        document, window, search, variant: 'classic', frames: fakeFrames(), stores: [],
        config: createRuntimeConfig(profile, search),
        registration: { factories: {}, loadMapPreview: async () => preview },
      });
      await handle.done;
      window.dispatchEvent(new Event('beforeunload'));
      expect(log, `${profile}${search}`).toEqual(expected ? ['start map', 'stop map'] : []);
    }
  });
});

describe('decideJourneyMode', () => {
  it.each([
    ['clear', 'production', 'demo', 'live'],
    ['clear', 'development', 'demo', 'demo'],
    ['clear', 'tester', 'demo', 'demo'],
    ['clear', 'development', null, 'live'],
    ['classic', 'tester', 'demo', 'live'],
    ['classic', 'development', 'other', 'demo'],
  ] as const)('%s %s %s -> %s', (variant, profile, param, expected) => {
    expect(decideJourneyMode(variant, profile, param)).toBe(expected);
  });
});
