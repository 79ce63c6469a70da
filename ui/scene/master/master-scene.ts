import { ArtworkManager, type ArtworkManagerOptions } from './artwork-manager';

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
