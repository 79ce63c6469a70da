import { startFixtureServer } from './fixtures/fixture-server';
import { launchChromium, startUiServer } from './tests/support/ui-server';
const fx = await startFixtureServer({ httpsPort: 20023, httpPort: 20020, now: null });
const ui = await startUiServer({ upstream: fx.httpOrigin, distDir: './build/fixture/dist' });
const browser = await launchChromium();
const page = await browser.newPage({ ignoreHTTPSErrors: true, viewport: { width: 1280, height: 800 } });
await page.goto(`${ui.url}/?map-check&key=`);
await page.click('#frelka-map-check-open');
await page.waitForFunction(() => document.body.dataset.mapState === 'ready');
console.log(await page.evaluate(() => document.body.dataset.mapPhases));
const r = await page.evaluate(`(async () => {
  const map = window.frelkaMapCheck.map();
  const src = map.getSource('frelka-base-land');
  const full = await src.getData();
  const out = {};
  const time = async (name, data) => {
    const t = performance.now();
    src.setData(data);
    await new Promise((res) => { const f = (e) => { if (e.sourceId === 'frelka-base-land' && e.isSourceLoaded && map.areTilesLoaded()) { map.off('sourcedata', f); res(); } }; map.on('sourcedata', f); });
    out[name] = performance.now() - t;
  };
  await time('full', full);
  await time('tiny', { type: 'Feature', properties: {}, geometry: { type: 'Polygon', coordinates: [[[-22, 64], [-14, 64], [-14, 66], [-22, 66], [-22, 64]]] } });
  await time('full2', full);
  return out;
})()`);
console.log(r);
await browser.close(); await ui.close(); await fx.close();
