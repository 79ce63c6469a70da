import { describe, expect, it } from 'vitest';
import { useBundlePage } from '../support/bundle-page';
import type { BandedFigures } from './pages/precipitation-bands.page';

const bundled = useBundlePage({ entry: 'tests/browser/pages/precipitation-bands.page.ts', name: 'precipitationBands' });

const TOLERANCE = 24;

const run = (kind: 'rain' | 'snow', bands: number, band: number): Promise<BandedFigures> =>
  bundled.page.evaluate(([kind, bands, band]) => (window as any).precipitationBands.banded(kind, bands, band), [kind, bands, band] as const);

describe('falling precipitation stepped band by band', () => {
  it.each([
    ['rain', 8, 2],
    ['rain', 4, 3],
    ['snow', 8, 5],
    ['snow', 2, 0],
  ] as const)('%s in %i bands: the bands make the whole picture, and one step changes its own band only', async (kind, bands, band) => {
    const figures = await run(kind, bands, band);
    // Every band stepped at one time is the whole picture of that time: nothing
    // at a band's edge is cut off or left out (a clip smooths thin strokes a
    // little differently; a missing streak or flake differs by far more).
    expect(Math.max(...figures.assembled)).toBeLessThanOrEqual(TOLERANCE);
    const top = Math.floor((figures.height * band) / bands);
    const bottom = Math.floor((figures.height * (band + 1)) / bands);
    const outside = figures.againstOlder.filter((_, row) => row < top || row >= bottom);
    const inside = figures.againstNewer.slice(top, bottom);
    // Outside the stepped band the older picture stands untouched, with no
    // strokes or flakes of the newer one drawn into it.
    expect(Math.max(...outside)).toBe(0);
    expect(Math.max(...inside)).toBeLessThanOrEqual(TOLERANCE);
    // The fall moved inside the band.
    expect(figures.againstOlder.slice(top, bottom).some((difference) => difference > 40)).toBe(true);
  });
});
