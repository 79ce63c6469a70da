import { bootRequestGate, type RequestGate } from '../card/request-gate';
import { animationFrames, type FrameScheduler } from './frame-scheduler';

/** `failed` is written by the page's entry when the interface could not load or start. */
export type BootState = 'booting' | 'detecting-graphics' | 'starting-ui' | 'ready' | 'failed';

export const GRAPHICS_WAIT_LIMIT_MS = 3200;

const TESTER_REQUEST: Readonly<Record<string, string>> = {
  'data-developer-mode': 'live',
  'data-provider-mode': 'live',
  'data-requested-location-id': 'reykjavik',
  'data-requested-location-name': 'Reykjavík',
  'data-requested-latitude': '64.1466',
  'data-requested-longitude': '-21.9426',
};

export interface BootSequencerOptions {
  /** Started together one frame after the core, before the graphics wait, with the request gate held. */
  early?: readonly (() => void)[];
  gate?: RequestGate;
}

/**
 * Runs the core start at once; a frame later starts the early entries (the
 * dashboard cards, which draw their kept answers at once) while their
 * requests are held; waits for the graphics profile, opens the requests, then
 * starts the deferred entries one per animation frame, so the scene's first
 * frame is drawn before the cards begin their requests.
 */
export class BootSequencer {
  private stopped = false;
  private readonly early: readonly (() => void)[];
  private readonly gate: RequestGate;

  constructor(
    private readonly scene: HTMLElement,
    private readonly coreStart: () => void,
    private readonly deferred: readonly (() => void)[],
    private readonly frames: FrameScheduler = animationFrames,
    options: BootSequencerOptions = {},
  ) {
    this.early = options.early ?? [];
    this.gate = options.gate ?? bootRequestGate;
  }

  async start(): Promise<void> {
    this.stopped = false;
    this.setState('booting');
    if (this.scene.getAttribute('data-tester-build') === 'true') {
      for (const [name, value] of Object.entries(TESTER_REQUEST)) this.scene.setAttribute(name, value);
    }
    this.coreStart();

    this.setState('detecting-graphics');
    try {
      if (this.early.length > 0) {
        this.gate.hold();
        await this.frames.nextFrame();
        if (this.stopped) return;
        // For start-up measurements: the cards' start, drawn from their kept answers.
        performance.mark?.('frelka:cards-start');
        for (const entry of this.early) entry();
        performance.mark?.('frelka:cards-started');
        globalThis.requestAnimationFrame?.(() => setTimeout(() => performance.mark?.('frelka:cards-drawn')));
      }
      await this.waitForGraphicsProfile();
    } finally {
      this.gate.open();
    }
    if (this.stopped) return;

    this.setState('starting-ui');
    for (const entry of this.deferred) {
      await this.frames.nextFrame();
      if (this.stopped) return;
      entry();
    }
    await this.frames.nextFrame();
    if (!this.stopped) this.setState('ready');
  }

  stop(): void {
    this.stopped = true;
    this.gate.open();
  }

  private async waitForGraphicsProfile(): Promise<void> {
    const began = this.frames.now();
    while (!this.stopped && !this.graphicsReported() && this.frames.now() - began < GRAPHICS_WAIT_LIMIT_MS) {
      await this.frames.nextFrame();
    }
  }

  private graphicsReported(): boolean {
    // The clear variant starts no master scene: nothing will ever report, so waiting would only delay the cards.
    if (this.scene.getAttribute('data-ui-variant') === 'clear') return true;
    if (this.scene.getAttribute('data-graphics-profile') === 'legacy') return true;
    return this.scene.querySelector('.master-scene[data-measured-motion-fps]') !== null;
  }

  private setState(state: BootState): void {
    this.scene.setAttribute('data-boot-state', state);
    this.scene.setAttribute('aria-busy', state === 'ready' ? 'false' : 'true');
  }
}
