import { afterEach, describe, expect, it, vi } from 'vitest';
import { ArtworkManager, CHANGE_SETTLE_MILLISECONDS, MOTION_WATCH_MILLISECONDS, type FrameScheduler } from './artwork-manager';
import { ArtworkSceneRegistry, HORIZON_SCENE } from './artwork-scene';
import { viewportProfileOf } from './viewport-profile';

/** Animation frames driven by hand on a fake clock. */
class ManualFrames implements FrameScheduler {
  clock = 0;
  private readonly queue = new Map<number, FrameRequestCallback>();
  private nextHandle = 1;

  request(callback: FrameRequestCallback): number {
    this.queue.set(this.nextHandle, callback);
    return this.nextHandle++;
  }

  cancel(handle: number): void {
    this.queue.delete(handle);
  }

  get pending(): number {
    return this.queue.size;
  }

  /** Delivers frames at the given rate until the clock reaches `until`. */
  runAt(fps: number, until: number, onFrame?: () => boolean | void): void {
    const step = 1000 / fps;
    while (this.clock + step <= until + 1e-9 && this.queue.size > 0) {
      this.clock += step;
      const callbacks = [...this.queue.values()];
      this.queue.clear();
      for (const callback of callbacks) callback(this.clock);
      if (onFrame?.() === true) return;
    }
  }
}

function setVisibility(state: 'visible' | 'hidden'): void {
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => state });
  document.dispatchEvent(new Event('visibilitychange'));
}

describe('ArtworkManager', () => {
  let host: HTMLElement;
  let manager: ArtworkManager;
  let frames: ManualFrames;

  function mount(reducedMotion = false): HTMLElement {
    host = document.createElement('section');
    host.append(document.createElement('div'));
    document.body.append(host);
    frames = new ManualFrames();
    manager = new ArtworkManager({ frames, now: () => frames.clock, prefersReducedMotion: () => reducedMotion });
    manager.initialize(host);
    return manager.root;
  }

  const artwork = () => manager.root.querySelector<HTMLImageElement>('.master-scene__artwork')!;

  afterEach(() => {
    manager.dispose();
    host.remove();
  });

  it('mounts first in the scene with the artwork, the veil and the standard profile', () => {
    const root = mount();
    expect(host.firstElementChild).toBe(root);
    expect([...root.children].map((child) => child.className)).toEqual(['master-scene__artwork', 'master-scene__veil']);
    expect(root.dataset).toMatchObject({ artworkScene: 'horizon-v1', timeOfDay: 'day', weatherEffect: 'clear', motionProfile: 'ambient' });
    expect(artwork().src).toContain('frelka-horizon-v1.webp');
    expect(host.dataset).toMatchObject({ masterSceneReady: 'true', graphicsProfile: 'standard' });
  });

  it('turns legacy at once under reduced motion and never measures', () => {
    const root = mount(true);
    expect(host.dataset.graphicsProfile).toBe('legacy');
    expect(root.dataset.motionProfile).toBe('static');
    expect(frames.pending).toBe(0);
    expect(root.hasAttribute('data-measured-motion-fps')).toBe(false);
  });

  it('switches a machine that stays at 20 fps to legacy once it has been slow for 2.5 s more', () => {
    const root = mount();
    let switchedAt = 0;
    frames.runAt(20, 10_000, () => {
      if (host.dataset.graphicsProfile === 'legacy') {
        switchedAt = frames.clock;
        return true;
      }
    });
    // Measured from 2.5 s on, slow since the frame before: legacy 2.5 s later.
    expect(switchedAt).toBeCloseTo(4950, 6);
    expect(root.dataset.measuredMotionFps).toBe('20.0');
    expect(artwork().style.getPropertyValue('--scene-shift-x')).toBe('0%');
    expect(artwork().style.getPropertyValue('--scene-shift-y')).toBe('0%');
    expect(frames.pending).toBe(0);
  });

  it('keeps a 60 fps machine standard and drifts the artwork', () => {
    const root = mount();
    frames.runAt(60, 5000);
    expect(host.dataset.graphicsProfile).toBe('standard');
    expect(Number(root.dataset.measuredMotionFps)).toBeCloseTo(60, 0);
    expect(artwork().style.getPropertyValue('--scene-shift-x')).toMatch(/^-?\d+\.\d{3}%$/);
    expect(frames.pending).toBe(1);
  });

  it('does not count hidden time against the frame rate, and watches again when shown', () => {
    const root = mount();
    frames.runAt(60, 1000);
    setVisibility('hidden');
    frames.clock = 31_000; // no frames while hidden
    setVisibility('visible');
    frames.runAt(60, 36_000);
    expect(host.dataset.graphicsProfile).toBe('standard');
    expect(Number(root.dataset.measuredMotionFps)).toBeCloseTo(60, 0);
    setVisibility('hidden');
    setVisibility('visible');
    // A slow machine is still caught after it became visible again.
    frames.runAt(15, 46_000);
    expect(host.dataset.graphicsProfile).toBe('legacy');
  });

  it.each(['data-scene-precipitation-mode', 'data-sky-phase'])(
    'stops running per frame once a watch is over, drifts on the ambient step, and watches again when %s changes, after it settles',
    async (attribute) => {
      vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
      try {
        mount();
        frames.runAt(60, MOTION_WATCH_MILLISECONDS + 100);
        expect(frames.pending).toBe(0);
        const before = artwork().style.getPropertyValue('--scene-shift-x');
        frames.clock = 20_000;
        vi.advanceTimersByTime(2000);
        expect(artwork().style.getPropertyValue('--scene-shift-x')).not.toBe(before);
        expect(frames.pending).toBe(0);
        host.setAttribute(attribute, 'changed');
        await new Promise<void>((done) => queueMicrotask(done));
        expect(frames.pending).toBe(1);
        // The change's own fades and bake are slow for a while: forgiven.
        frames.runAt(6, frames.clock + CHANGE_SETTLE_MILLISECONDS - 100);
        frames.runAt(60, frames.clock + 6000);
        expect(host.dataset.graphicsProfile).toBe('standard');
        host.setAttribute(attribute, 'changed again');
        await new Promise<void>((done) => queueMicrotask(done));
        // Slowness that outlasts the change is not.
        frames.runAt(15, frames.clock + CHANGE_SETTLE_MILLISECONDS + 5100);
        expect(host.dataset.graphicsProfile).toBe('legacy');
      } finally {
        vi.useRealTimers();
      }
    },
  );

  it('still catches a stall of frames while visible', () => {
    mount();
    frames.runAt(60, 4000);
    frames.clock = 7000; // three seconds without a frame, page visible
    frames.runAt(60, 7100);
    expect(host.dataset.graphicsProfile).toBe('legacy');
  });

  it('keeps motion through a short slow stretch, as at start-up or a change of weather', () => {
    mount();
    frames.runAt(12, 3000);
    frames.runAt(60, 12_000);
    expect(host.dataset.graphicsProfile).toBe('standard');
  });

  it('removes itself and its attributes on dispose', () => {
    const root = mount();
    manager.dispose();
    expect(root.isConnected).toBe(false);
    expect(host.hasAttribute('data-master-scene-ready')).toBe(false);
    expect(host.hasAttribute('data-graphics-profile')).toBe(false);
    expect(frames.pending).toBe(0);
  });
});

describe('viewport profile', () => {
  it.each([
    [700, 1400, 'compact'],
    [700, 300, 'compact'],
    [1000, 900, 'compact'],
    [1600, 1000, 'wide'],
    [2100, 1000, 'ultrawide'],
    [1400, 1000, 'standard'],
    [1280, 800, 'wide'],
    [1280, 0, 'wide'],
  ] as const)('%i × %i is %s', (width, height, profile) => {
    expect(viewportProfileOf(width, height, 'standard')).toBe(profile);
  });
});

describe('ArtworkSceneRegistry', () => {
  it('refuses duplicates, unknown ids and a missing default', () => {
    const registry = new ArtworkSceneRegistry([HORIZON_SCENE], 'horizon-v1');
    expect(registry.getDefault().title).toBe('Frelka Horizon');
    expect(() => registry.register(HORIZON_SCENE)).toThrow('Artwork scene already registered: horizon-v1');
    expect(() => registry.get('fjord')).toThrow('Unknown artwork scene: fjord');
    expect(() => new ArtworkSceneRegistry([], 'horizon-v1')).toThrow('Default artwork scene is not registered: horizon-v1');
  });
});
