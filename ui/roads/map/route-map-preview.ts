// The full-window map of the last planned journey: the route, a marker per
// checkpoint coloured by the road condition there with its popup and badge,
// the closure notice and, once verified afresh, the closed road section in red.
import type { MapGeoJSONFeature, MapMouseEvent, Popup } from 'maplibre-gl';
import '../../styles/route-map.css';
import { ListenerGroup } from '../../core/helpers';
import { localization, LANGUAGE_CHANGE_EVENT } from '../../core/i18n';
import { isNativeShell } from '../../core/transport';
import { createDomPopup, createMap, fitToPositions, MapSurface, mapText, unavailableReasonText, type FrelkaMap } from '../../map';
import type { JourneyResult } from '../journey/model';
import { verifyClosures, type ClosureSources, type VerifiedClosedLine } from './closure-verification';
import { stretchLines, unknownStretches } from './route-map-gaps';
import { addClosedSegments, addRoute, addUnknownStretches, CLOSED_LINE, removeDrawn } from './route-map-layers';
import { drawMarkers, retranslateMarkers, type DrawnMarker } from './route-map-markers';
import { closureNotice, fillLegend } from './route-map-parts';
import { closedLinePopup, type PopupTexts } from './route-map-popups';

export const MAP_PREVIEW_SHOWN_EVENT = 'frelka:map-preview-shown';

export interface RouteMapOptions {
  /** Where closures are verified; the road administration's services by default. */
  readonly sources?: ClosureSources;
  /** Visibility mode; on in the clear interface and inside the program window by default. */
  readonly visibility?: boolean;
}

type LineClick = (event: MapMouseEvent & { features?: MapGeoJSONFeature[] }) => void;

export class RouteMapPreview {
  private surface: MapSurface | null = null;
  private handle: FrelkaMap | null = null;
  private styleLoaded = false;
  private pendingResult: JourneyResult | null = null;
  private shownResult: JourneyResult | null = null;
  private drawing = 0;
  private markers: DrawnMarker[] = [];
  private notice: HTMLElement | null = null;
  private linePopup: Popup | null = null;
  private verified: readonly VerifiedClosedLine[] = [];
  private lineClick: LineClick | null = null;
  private verification: AbortController | null = null;
  private readonly creating = new AbortController();
  private readonly listeners = new ListenerGroup();

  constructor(private readonly options: RouteMapOptions = {}) {}

  start(): void {
    this.listeners.add(window, MAP_PREVIEW_SHOWN_EVENT, () => this.refit());
    this.listeners.add(window, LANGUAGE_CHANGE_EVENT, () => this.retranslate());
  }

  stop(): void {
    this.listeners.removeAll();
    this.creating.abort();
    this.clearDrawn();
    this.handle?.destroy();
    this.handle = null;
    this.surface?.destroy();
    this.surface = null;
    this.pendingResult = null;
  }

  /** The controller's result subscription: keep the latest, draw it when the map can. */
  handleResult(result: JourneyResult): void {
    this.pendingResult = result;
    if (!this.surface) void this.create();
    else if (this.styleLoaded) this.draw(result);
  }

  /** Opens the map for a result (or the latest); without any result there is no map to open. */
  show(result?: JourneyResult): void {
    // The result the map already has is not drawn (and its closures checked) again on every press.
    if (result && result !== this.pendingResult) this.handleResult(result);
    const surface = this.surface;
    if (!surface) return;
    surface.open(document.activeElement);
    requestAnimationFrame(() => {
      window.dispatchEvent(new Event('resize'));
      window.dispatchEvent(new Event(MAP_PREVIEW_SHOWN_EVENT));
    });
  }

  hide(): void {
    this.surface?.close();
  }

  private get visibility(): boolean {
    return this.options.visibility ?? (isNativeShell() || document.documentElement.dataset.uiVariant === 'clear');
  }

  private texts(result: JourneyResult): PopupTexts {
    return { t: (key, params) => localization.t(key, params), language: localization.language, names: result.checkpoints.map((c) => c.name), now: Date.now() };
  }

  private async create(): Promise<void> {
    const t = (key: string): string => localization.t(key);
    const surface = new MapSurface({
      id: 'frelka-map-preview', className: 'frelka-route-map', label: t('journey.map.aria'), title: t('journey.map.aria'), closeLabel: t('journey.map.close'),
    });
    surface.closeButton.dataset.frelkaMapClose = '';
    this.surface = surface;
    document.body.append(surface.element);
    fillLegend(surface.legend, t, localization.language, this.visibility);
    const origin = this.pendingResult?.route.origin;
    try {
      const handle = await createMap({
        container: surface.canvas, language: localization.language, zoom: 6, signal: this.creating.signal,
        navigation: { position: 'top-right', showPitch: true },
        ...(origin ? { center: [origin.longitude, origin.latitude] as const } : {}),
      });
      if (this.surface !== surface) { handle.destroy(); return; }
      this.handle = handle;
      if (handle.fallback) surface.setNote(mapText(localization.language, 'map.offline.note'));
      await handle.loaded;
      if (this.handle !== handle) return;
      this.styleLoaded = true;
      if (this.pendingResult) this.draw(this.pendingResult);
    } catch (error) {
      if (this.surface !== surface || this.creating.signal.aborted) return;
      surface.showUnavailable(mapText(localization.language, 'map.unavailable.title'), unavailableReasonText(localization.language, error));
    }
  }

  private draw(result: JourneyResult): void {
    const handle = this.handle;
    const surface = this.surface;
    if (!handle || !surface || !this.styleLoaded) return;
    this.clearDrawn();
    this.shownResult = result;
    const drawing = this.drawing;
    const positions = result.route.geometry.points.map((p) => [p.longitude, p.latitude] as const);
    surface.element.dataset.frelkaMapDrawing = String(drawing);
    if (positions.length < 2) return;
    this.showNotice(result);
    addRoute(handle.map, positions, this.visibility);
    const unknown = stretchLines(result.route.geometry.points, result.route.totalDistanceMeters, unknownStretches(result));
    addUnknownStretches(handle.map, unknown, this.visibility);
    surface.element.dataset.frelkaMapUnknownStretches = String(unknown.length);
    this.markers = drawMarkers(this.handle!, result, this.texts(result));
    fitToPositions(handle.map, positions, { padding: 55, maxZoom: 9 });
    handle.map.once('idle', () => { if (this.drawing === drawing) surface.element.dataset.mapState = 'drawn'; });
    void this.verify(result, drawing);
  }

  private async verify(result: JourneyResult, drawing: number): Promise<void> {
    const controller = new AbortController();
    this.verification = controller;
    const surface = this.surface!;
    surface.element.dataset.frelkaMapVerification = 'running';
    let lines: VerifiedClosedLine[] = [];
    try {
      lines = await verifyClosures(result, { sources: this.options.sources, signal: controller.signal });
    } catch {
      // A verification that cannot finish draws nothing; the notice stands.
    }
    const handle = this.handle;
    if (controller.signal.aborted || !handle || this.drawing !== drawing || this.shownResult !== result || !this.styleLoaded) return;
    surface.element.dataset.frelkaMapVerification = 'done';
    if (lines.length === 0) return;
    this.verified = lines;
    addClosedSegments(handle.map, lines, this.visibility);
    const click: LineClick = (event) => {
      const p = event.features?.[0]?.properties ?? {};
      const line = lines.find((l) => l.roadNumber === p.roadNumber && l.roadSection === p.roadSection && l.status === p.status);
      if (!line) return;
      this.linePopup?.remove();
      this.linePopup = createDomPopup(handle.library, closedLinePopup(this.texts(result), line), { offset: 12 }).setLngLat(event.lngLat).addTo(handle.map);
    };
    this.lineClick = click;
    handle.map.on('click', CLOSED_LINE, click);
    this.showNotice(result);
  }

  private showNotice(result: JourneyResult): void {
    this.notice?.remove();
    this.notice = closureNotice(result, { t: (key) => localization.t(key), language: localization.language, visibility: this.visibility }, this.verified.length);
    if (this.notice) this.surface?.element.append(this.notice);
  }

  private clearDrawn(): void {
    this.drawing += 1;
    this.verification?.abort();
    this.verification = null;
    this.linePopup?.remove();
    this.linePopup = null;
    this.notice?.remove();
    this.notice = null;
    for (const { marker } of this.markers) marker.remove();
    this.markers = [];
    this.verified = [];
    const map = this.handle?.map;
    if (map) {
      if (this.lineClick) map.off('click', CLOSED_LINE, this.lineClick);
      removeDrawn(map);
    }
    this.lineClick = null;
    if (this.surface) delete this.surface.element.dataset.mapState;
  }

  private refit(): void {
    const map = this.handle?.map;
    const result = this.shownResult;
    if (!map || !result) return;
    map.resize();
    fitToPositions(map, result.route.geometry.points.map((p) => [p.longitude, p.latitude] as const), { padding: 55, maxZoom: 9 });
  }

  private retranslate(): void {
    const surface = this.surface;
    if (!surface) return;
    const t = (key: string): string => localization.t(key);
    surface.setTexts({ label: t('journey.map.aria'), title: t('journey.map.aria'), closeLabel: t('journey.map.close') });
    fillLegend(surface.legend, t, localization.language, this.visibility);
    this.linePopup?.remove();
    this.linePopup = null;
    const result = this.shownResult;
    const handle = this.handle;
    if (!result || !handle) return;
    this.showNotice(result);
    retranslateMarkers(this.markers, handle, result, this.texts(result));
  }
}
