// The map preview's own rules (view, reuse, rebuild after a language change)
// against a stand-in for the shared map layer, which needs a real WebGL page.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { localization } from '../../core/i18n/localization';
import { parseEarthquakes } from './earthquake-parser';
import { collection, feature, NOW } from './earthquake-test-data';

const maps = vi.hoisted(() => [] as Array<{ calls: Array<[string, unknown]>; destroyed: boolean }>);

vi.mock('../../map', () => {
  class Surface {
    element = document.createElement('section');
    canvas = document.createElement('div');
    legend = document.createElement('div');
    isOpen = false;
    subtitle = '';
    constructor(options: { id: string }) {
      this.element.id = options.id;
    }
    setTexts(texts: { subtitle?: string }): void {
      this.subtitle = texts.subtitle ?? '';
    }
    open(): void {
      this.isOpen = true;
      document.body.append(this.element);
    }
    close(): void {
      this.isOpen = false;
    }
    setStatus(): void {}
    setNote(): void {}
    showUnavailable(): void {}
    destroy(): void {
      this.element.remove();
    }
  }
  class Marker {
    setLngLat(): this {
      return this;
    }
    addTo(): this {
      return this;
    }
    remove(): void {}
  }
  return {
    MapSurface: Surface,
    mapText: () => '',
    unavailableReasonText: () => '',
    popupContent: () => document.createElement('div'),
    createDomPopup: () => ({ setLngLat: () => ({ addTo: () => {} }), remove: () => {} }),
    fitToPositions: (map: { fitBounds: (b: unknown, o: unknown) => void }, positions: unknown[], options: unknown) => map.fitBounds(positions, options),
    createMap: async () => {
      const record = { calls: [] as Array<[string, unknown]>, destroyed: false };
      maps.push(record);
      const map = {
        jumpTo: (options: unknown) => record.calls.push(['jumpTo', options]),
        fitBounds: (_: unknown, options: unknown) => record.calls.push(['fit', options]),
        getSource: () => ({ setData: () => {} }),
        addSource: () => {},
        addLayer: () => {},
        on: () => {},
        once: () => {},
        getCanvas: () => document.createElement('canvas'),
      };
      return { library: { Marker }, map, base: 'offline', fallback: false, loaded: Promise.resolve(), destroy: () => (record.destroyed = true) };
    },
  };
});

const { EarthquakeMapPreview } = await import('./earthquake-map-preview');

const snapshot = (features: unknown[]) => parseEarthquakes(collection(features), NOW, 0);
const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

beforeEach(() => {
  maps.length = 0;
  localization.setLanguage('is');
});

afterEach(() => {
  localization.setLanguage('is');
});

describe('EarthquakeMapPreview', () => {
  it('centres a quiet day at the start view, one event at zoom 7 and fits a day to its events', async () => {
    const preview = new EarthquakeMapPreview();
    preview.show(snapshot([]));
    await settle();
    preview.show(snapshot([feature({ coordinates: [-17.5, 64.6] })]));
    await settle();
    preview.show(snapshot([feature(), feature({ coordinates: [-17.5, 64.6] })]));
    await settle();
    expect(maps).toHaveLength(1);
    expect(maps[0]!.calls).toEqual([
      ['jumpTo', { center: [-18.8, 64.9], zoom: 5.4 }],
      ['jumpTo', { center: [-17.5, 64.6], zoom: 7 }],
      ['fit', { padding: { top: 110, right: 70, bottom: 90, left: 70 }, maxZoom: 8 }],
    ]);
    preview.destroy();
    expect(maps[0]!.destroyed).toBe(true);
    expect(document.getElementById('frelka-earthquake-map-preview')).toBeNull();
  });

  it('keeps the map when closed and builds it again after a language change', async () => {
    const preview = new EarthquakeMapPreview();
    const day = snapshot([feature(), feature({ hoursAgo: 2 })]);
    preview.show(day);
    await settle();
    preview.hide();
    expect(preview.isOpen).toBe(false);
    preview.show(day);
    await settle();
    expect(preview.isOpen).toBe(true);
    expect(maps).toHaveLength(1);
    localization.setLanguage('en');
    preview.show(day);
    await settle();
    expect(maps).toHaveLength(2);
    expect(maps[0]!.destroyed).toBe(true);
    expect(document.querySelectorAll('#frelka-earthquake-map-preview')).toHaveLength(1);
    preview.destroy();
  });
});
