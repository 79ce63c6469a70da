import type { RuntimeConfig } from '../config/runtime-config';
import type { UiVariant } from '../config/settings';

/** Every controller: `start` once per page life, `stop` safe even when never started. */
export interface Controller {
  start(scene?: HTMLElement): void;
  stop(): void;
}

export type JourneyMode = 'live' | 'demo';

/** What a controller factory may use while the boot creates controllers. */
export interface BootContext {
  readonly scene: HTMLElement;
  readonly config: RuntimeConfig;
  readonly variant: UiVariant;
  readonly journeyMode: JourneyMode;
  readonly query: URLSearchParams;
  /** One instance per key for the page, shared by the factories that ask for it. */
  shared<T>(key: string, create: () => T): T;
}

export type ControllerFactory = (context: BootContext) => Controller;

/** The fixed route panel tells the boot whether its assessment loader should run. */
export interface DataLoadingController extends Controller {
  shouldLoadData(): boolean;
}

/** The journey planner view is shown at start in delivered builds. */
export interface ShowableController extends Controller {
  show(): void;
}
