// Meets the planner and the route map, which the boot loads on its own and
// later: the map gets every journey result, and the panel's map button opens
// it. Without a map the panel shows no map button.

import type { Controller } from '../../core/boot';
import type { JourneyResult } from './model';

export interface JourneyRouteMap {
  start(): void;
  stop(): void;
  handleResult(result: JourneyResult): void;
  show(result: JourneyResult): void;
}

interface PlannerEnd {
  subscribe(listener: (result: JourneyResult) => void): () => void;
  readonly latestResult: JourneyResult | null;
  setMapAvailable(available: boolean): void;
}

export class JourneyMapLink {
  private planner: PlannerEnd | null = null;
  private map: JourneyRouteMap | null = null;
  private unsubscribe: (() => void) | null = null;

  attachPlanner(planner: PlannerEnd): () => void {
    this.planner = planner;
    this.connect();
    return () => {
      if (this.planner !== planner) return;
      this.disconnect();
      this.planner = null;
    };
  }

  attachMap(map: JourneyRouteMap): () => void {
    this.map = map;
    this.connect();
    return () => {
      if (this.map !== map) return;
      this.disconnect();
      this.planner?.setMapAvailable(false);
      this.map = null;
    };
  }

  open(result: JourneyResult): void {
    this.map?.show(result);
  }

  private connect(): void {
    this.disconnect();
    const { planner, map } = this;
    if (!planner || !map) return;
    planner.setMapAvailable(true);
    this.unsubscribe = planner.subscribe((result) => map.handleResult(result));
    if (planner.latestResult) map.handleResult(planner.latestResult);
  }

  private disconnect(): void {
    this.unsubscribe?.();
    this.unsubscribe = null;
  }
}

/** The page's one link. */
export const journeyMapLink = new JourneyMapLink();

/** The boot's map preview controller: the route map, linked to the planner while it runs. */
export function routeMapController(map: JourneyRouteMap, link: JourneyMapLink = journeyMapLink): Controller {
  let detach: (() => void) | null = null;
  return {
    start(): void {
      if (detach) return;
      map.start();
      detach = link.attachMap(map);
    },
    stop(): void {
      detach?.();
      detach = null;
      map.stop();
    },
  };
}
