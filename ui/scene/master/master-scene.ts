import { ArtworkManager, type ArtworkManagerOptions } from './artwork-manager';

declare const __FRELKA_MAP_CHECK__: boolean | undefined;

/**
 * Builds that allow automation (tests, benchmarks) take `?probe=off`: the
 * animated scene keeps running however slow the machine, so a benchmark on a
 * busy machine still measures motion. Other builds ignore it.
 */
export function masterSceneOptions(query: URLSearchParams): ArtworkManagerOptions {
  const automation = typeof __FRELKA_MAP_CHECK__ !== 'undefined' && __FRELKA_MAP_CHECK__;
  return automation && query.get('probe') === 'off' ? { minimumMotionFps: 0 } : {};
}

/** The artwork backdrop into which the weather layers mount. */
export class MasterScene {
  private readonly manager: ArtworkManager;
  private mounted = false;

  constructor(options: ArtworkManagerOptions = {}) {
    this.manager = new ArtworkManager(options);
  }

  start(scene?: HTMLElement): void {
    if (this.mounted) return;
    const host = scene ?? document.getElementById('scene');
    if (!host) return;
    this.manager.initialize(host);
    this.mounted = true;
  }

  stop(): void {
    if (!this.mounted) return;
    this.manager.dispose();
    this.mounted = false;
  }

  setTimeOfDay(value: string): void {
    this.manager.setTimeOfDay(value);
  }

  setWeatherEffect(value: string): void {
    this.manager.setWeatherEffect(value);
  }

  get artworkManager(): ArtworkManager {
    return this.manager;
  }
}
