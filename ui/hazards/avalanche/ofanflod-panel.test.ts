import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { LocalizationStore } from '../../core/i18n/localization-store';
import { AUSTFIRDIR, capTime, FAXAFLOI, geoRecord, NOW } from '../cap/__fixtures__/cap-records';
import { parseOfanflodNotices } from './ofanflod-notices';
import { EXPIRY_SWEEP_MS, OfanflodPanel, type OfanflodMap } from './ofanflod-panel';

let clock = NOW;

function setUp(loadMap?: () => Promise<OfanflodMap>) {
  const localization = new LocalizationStore();
  localization.setLanguage('is');
  const panel = new OfanflodPanel(document, { localization, now: () => clock, ...(loadMap ? { loadMap } : {}) });
  document.body.replaceChildren(panel.element);
  panel.start();
  return { panel, localization };
}

const texts = (selector: string) => [...document.querySelectorAll(selector)].map((element) => element.textContent);

describe('the landslide and avalanche section', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    clock = NOW;
  });
  afterEach(() => vi.useRealTimers());

  it('is hidden while idle and never shows an empty list for an error', () => {
    const { panel } = setUp();
    expect(panel.element.hidden).toBe(true);
    panel.setLoading();
    expect(texts('.ofanflod-dashboard-status')).toEqual(['Sæki ofanflóðaviðvaranir…']);
    panel.setError();
    expect(texts('.ofanflod-dashboard-status')).toEqual([
      'Ekki tókst að staðfesta núverandi ofanflóðaviðvaranir. Þetta þýðir ekki að engin hætta sé til staðar.',
    ]);
    expect(document.querySelectorAll('.ofanflod-dashboard-notice')).toHaveLength(0);
    expect(document.querySelector('#ofanflod-dashboard-heading')?.textContent).toBe('Ofanflóðaviðvaranir');
  });

  it('says that an empty feed does not establish safety', () => {
    const { panel } = setUp();
    panel.setSnapshot(parseOfanflodNotices([], new Date(NOW)));
    expect(texts('.ofanflod-dashboard-status')[0]).toMatch(/^Engar gildandi eða væntanlegar CAP-skriðu/);
  });

  it('draws a notice with its badge, kind, area, dates and source link; a lower-case colour still badges yellow', () => {
    const { panel } = setUp();
    panel.setSnapshot(parseOfanflodNotices([geoRecord({ parameter: { Color: ['yellow'] } })], new Date(NOW)));
    const article = document.querySelector<HTMLElement>('.ofanflod-dashboard-notice')!;
    expect({ ...article.dataset }).toMatchObject({ level: 'yellow', kind: 'landslide', timing: 'current' });
    expect(texts('.ofanflod-dashboard-badge')).toEqual(['Gul viðvörunGildandi']);
    expect(texts('.ofanflod-dashboard-kind')).toEqual(['Skriðuviðvörun']);
    expect(texts('.ofanflod-dashboard-area')).toEqual(['Austfirðir']);
    expect(texts('.ofanflod-dashboard-period')[0]).toMatch(/^Gildistími: .+ UTC – .+ UTC$/);
    const link = article.querySelector('a')!;
    expect([link.textContent, link.target, link.rel]).toEqual(['Veðurstofa Íslands ↗', '_blank', 'noopener noreferrer']);
    expect(article.querySelector('.ofanflod-dashboard-map-button')).not.toBeNull();
  });

  it('an upcoming notice turns current and an expired one drops out within the sweep', () => {
    const { panel } = setUp();
    panel.setSnapshot(parseOfanflodNotices([
      geoRecord({ identifier: 'soon', onset: capTime(0.005), expires: capTime(5) }),
      geoRecord({ identifier: 'ending', onset: capTime(-5), expires: capTime(0.005), polygon: undefined }),
    ], new Date(NOW)));
    expect(texts('.ofanflod-dashboard-timing')).toEqual(['Væntanleg', 'Gildandi']);
    expect(texts('.ofanflod-dashboard-no-geometry')).toEqual(['Svæðishnit vantar; kort er ekki tiltækt.']);
    clock = NOW + 20_000;
    vi.advanceTimersByTime(EXPIRY_SWEEP_MS);
    expect(texts('.ofanflod-dashboard-timing')).toEqual(['Gildandi']);
  });

  it('opens the map for a notice with two polygons, and reports a map that cannot open', async () => {
    const shown: unknown[] = [];
    let fail = false;
    const map: OfanflodMap = {
      show: async (options) => {
        if (fail) throw new Error('Official area geometry unavailable.');
        shown.push(options);
      },
      destroy: vi.fn(),
    };
    const { panel } = setUp(async () => map);
    panel.setSnapshot(parseOfanflodNotices([geoRecord({ polygon: [AUSTFIRDIR, FAXAFLOI] })], new Date(NOW)));
    const button = document.querySelector<HTMLButtonElement>('.ofanflod-dashboard-map-button')!;
    button.click();
    await vi.waitFor(() => expect(shown).toHaveLength(1));
    expect(shown[0]).toMatchObject({ language: 'is', demo: false });
    fail = true;
    button.click();
    await vi.waitFor(() => expect(texts('.ofanflod-dashboard-map-error')).toEqual(['Ekki tókst að opna kortið. Viðvörunin er áfram sýnileg hér.']));
    expect(button.disabled).toBe(false);
  });

  it('draws again in English on a language change', () => {
    const { panel, localization } = setUp();
    panel.setSnapshot(parseOfanflodNotices([geoRecord({ eventcode: { alertType: ['Avalanche'] } })], new Date(NOW)));
    localization.setLanguage('en');
    panel.refresh();
    expect(texts('.ofanflod-dashboard-kind')).toEqual(['Avalanche warning']);
    expect(texts('h4')).toEqual(['Increased landslide danger: East Fjords']);
    expect(document.querySelector('a')!.href).toBe('https://www.vedur.is/snjoflod/en/');
  });
});
