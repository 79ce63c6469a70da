import type { BootContext, Controller, ControllerFactory } from './controller';
import { TEARDOWN_ORDER, type ControllerSlot } from './controller-slots';

/** What the features register: a factory per filled slot, and the lazily loaded map preview. */
export interface ControllerRegistration {
  factories: Partial<Record<ControllerSlot, ControllerFactory>>;
  loadMapPreview?: () => Promise<Controller>;
}

/** The controllers of one page life; empty slots are skipped at start and at stop. */
export class ControllerSet {
  private readonly started = new Set<ControllerSlot>();
  private readonly stopped = new Set<ControllerSlot>();

  private constructor(private readonly controllers: Partial<Record<ControllerSlot, Controller>>) {}

  static create(factories: Partial<Record<ControllerSlot, ControllerFactory>>, context: BootContext): ControllerSet {
    const controllers: Partial<Record<ControllerSlot, Controller>> = {};
    for (const [slot, factory] of Object.entries(factories) as [ControllerSlot, ControllerFactory | undefined][]) {
      if (factory) controllers[slot] = factory(context);
    }
    return new ControllerSet(controllers);
  }

  get(slot: ControllerSlot): Controller | undefined {
    return this.controllers[slot];
  }

  /** Starts a slot's controller once; a missing one is skipped. */
  start(slot: ControllerSlot, scene?: HTMLElement): void {
    const controller = this.controllers[slot];
    if (!controller || this.started.has(slot)) return;
    this.started.add(slot);
    if (scene) controller.start(scene);
    else controller.start();
  }

  isStarted(slot: ControllerSlot): boolean {
    return this.started.has(slot);
  }

  /** Stops every created controller once, in the teardown order. */
  stopAll(): void {
    for (const slot of TEARDOWN_ORDER) {
      const controller = this.controllers[slot];
      if (!controller || this.stopped.has(slot)) continue;
      this.stopped.add(slot);
      controller.stop();
    }
  }
}
