import { describe, expect, it } from 'vitest';
import { fixtureUpstreams, matchRoute, proxyRoutes, stripPrefix } from './proxy';

const routes = proxyRoutes(fixtureUpstreams('http://127.0.0.1:18080'));

describe('development proxy routes', () => {
  it.each([
    ['/api/imo/?op_w=xml&ids=1', '/api/imo', 'http://127.0.0.1:18080/imo-xml', '/?op_w=xml&ids=1'],
    ['/api/imo?ids=1', '/api/imo', 'http://127.0.0.1:18080/imo-xml', '/?ids=1'],
    ['/api/imo-weather/observations/aws/hour?', '/api/imo-weather', 'http://127.0.0.1:18080/imo-api/weather', '/observations/aws/hour?'],
    ['/api/imo-quakes/events?start=1', '/api/imo-quakes', 'http://127.0.0.1:18080/imo-api/quakes', '/events?start=1'],
    ['/api/imo-volcano/volcano/general-information/volcanoes-status', '/api/imo-volcano', 'http://127.0.0.1:18080/imo-api/epos',
      '/volcano/general-information/volcanoes-status'],
    ['/api/vegagerdin-weather/graphql', '/api/vegagerdin-weather', 'http://127.0.0.1:18080/umferdin', '/graphql'],
    ['/api/vegagerdin/arcgis/rest/x', '/api/vegagerdin', 'http://127.0.0.1:18080/vegagerdin', '/arcgis/rest/x'],
    ['/api/imo-cap/capbroker/active/detailed/all', '/api/imo-cap', 'http://127.0.0.1:18080/imo-api/cap', '/capbroker/active/detailed/all'],
    ['/api/imo-avalanche/forecast/details/3/?lang=is', '/api/imo-avalanche', 'http://127.0.0.1:18080/imo-avalanche', '/forecast/details/3/?lang=is'],
    ['/api/ust/aq/a/getLatest', '/api/ust', 'http://127.0.0.1:18080/ust', '/aq/a/getLatest'],
    ['/api/valhalla/route', '/api/valhalla', 'http://127.0.0.1:18080/valhalla', '/route'],
  ])('%s', (path, prefix, target, upstreamPath) => {
    const route = matchRoute(routes, path);
    expect(route?.prefix).toBe(prefix);
    expect(route?.target).toBe(target);
    expect(stripPrefix(route!.prefix, path)).toBe(upstreamPath);
  });

  it.each(['/api/imox', '/api/imo-weatherx/a', '/api', '/assets/index.js', '/apix/imo'])('%s takes no route', (path) => {
    expect(matchRoute(routes, path)).toBeUndefined();
  });

  it('only the avalanche route stamps its fetch time', () => {
    expect(routes.filter((route) => route.stampFetchTime).map((route) => route.prefix)).toEqual(['/api/imo-avalanche']);
  });
});
