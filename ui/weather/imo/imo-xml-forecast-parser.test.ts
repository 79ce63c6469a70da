import { describe, expect, it } from 'vitest';
import reykjavikXml from '../__fixtures__/imo-reykjavik.xml?raw';
import { ImoXmlForecastParser } from './imo-xml-forecast-parser';
import { elementText, readFraction, readNumber, readVisibilityMeters, scanElements } from './imo-xml-scanner';
import { conditionFromWeatherText, degreesFromCompass } from './imo-weather-text';

const parser = new ImoXmlForecastParser();

function point(fields: string, ftime = '2026-10-11 12:00:00'): string {
  return `<forecasts><station id="1"><name>X</name><forecast><ftime>${ftime}</ftime>${fields}</forecast></station></forecasts>`;
}

describe('element scanning', () => {
  it('matches names whole and without case, and never nests', () => {
    const text = '<forecasts><TD>1</TD><t>2</t><T attr="a">3</T><forecast>a</forecast></forecasts>';
    expect(scanElements(text, 'T').map((e) => e.content)).toEqual(['2', '3']);
    expect(scanElements(text, 'forecast').map((e) => e.content)).toEqual(['a']);
    expect(scanElements('<a><a>x</a>y</a>', 'a').map((e) => e.content)).toEqual(['<a>x']);
  });

  it('treats a self-closing element as empty without swallowing what follows', () => {
    const text = '<forecast><W /><T>1</T></forecast><forecast><W>Rigning</W></forecast>';
    const [first, second] = scanElements(text, 'forecast');
    expect(elementText(first.content, 'W')).toBeNull();
    expect(elementText(second.content, 'W')).toBe('Rigning');
    expect(scanElements('<W/><W>Él</W>', 'W').map((e) => e.content)).toEqual(['', 'Él']);
  });

  it('decodes entities with &amp; last, keeps CDATA verbatim and leaves numeric references', () => {
    expect(elementText('<n> a &amp;lt; b &quot;c&quot; &apos;d&apos; &#233; </n>', 'n')).toBe(
      `a &lt; b "c" 'd' &#233;`,
    );
    expect(elementText('<n><![CDATA[<b> &amp; ]]>&gt;</n>', 'n')).toBe('<b> &amp; >');
    expect(elementText('<n>  </n>', 'n')).toBeNull();
  });

  it('stops at an unclosed element instead of rescanning the rest', () => {
    expect(scanElements('<forecast>a</forecast><forecast>b', 'forecast').map((e) => e.content)).toEqual(['a']);
  });
});

describe('field readers', () => {
  it.each([
    ['-', null], ['2,5', 2.5], ['-3', -3], ['1e2', 100], ['12 m/s', null], ['', null], [null, null], ['0x10', null],
  ])('number %j -> %j', (text, expected) => {
    expect(readNumber(text)).toBe(expected);
  });

  it.each([['85', 0.85], ['1', 1], ['0,4', 0.4], ['140', 1], ['-5', 0]])('fraction %j -> %j', (text, expected) => {
    expect(readFraction(text)).toBeCloseTo(expected, 10);
  });

  // The service publishes V in kilometres; an explicit metre unit is honoured.
  it.each([
    ['10 km', 10000], ['2,5km', 2500], ['10', 10000], ['0,8', 800], ['800 m', 800], ['góð', null], [null, null],
  ])('visibility %j -> %j', (text, expected) => {
    expect(readVisibilityMeters(text)).toBe(expected);
  });

  it.each([
    ['N', 0], ['NNA', 22.5], ['A', 90], ['SA', 135], ['ssv', 202.5], ['VNV', 292.5], ['NNV', 337.5],
    ['Logn', null], ['', null], [null, null], ['SSW', 202.5], ['ENE', 67.5], ['W', 270],
  ])('compass %j -> %j', (text, expected) => {
    expect(degreesFromCompass(text)).toBe(expected);
  });

  it.each([
    ['Léttskýjað', 'partly-cloudy'], ['Hálfskýjað', 'partly-cloudy'], ['Heiðskírt', 'clear'],
    ['Rigning', 'rain'], ['Súld', 'rain'], ['Skúrir', 'rain'], ['Snjókoma', 'snow'],
    ['Slydda', 'snow'], ['Slydduél', 'snow'], ['Él', 'snow'], ['Þoka', 'fog'], ['Þrumuveður', 'storm'],
    ['Skýjað', 'cloudy'], ['Alskýjað', 'cloudy'], ['Skýjað með köflum', 'partly-cloudy'],
    ['Skafrenningur', 'snow'], ['Renningur', 'snow'], ['Moldrok', 'storm'], ['Sandfok', 'storm'],
    ['Mistur', 'cloudy'], ['Cloudy', 'cloudy'], ['Partly cloudy', 'partly-cloudy'], ['Clear sky', 'clear'],
    ['Light snow', 'snow'], ['Fog', 'fog'],
    // Empty or unknown words are unknown weather, never "cloudy".
    ['Óveður', null], ['', null], [null, null],
    ['Snjókoma og rigning', 'snow'], ['Light rain', 'rain'],
    // Decomposed accents (e + U+0301) read the same as composed ones.
    ['E\u0301l', 'snow'],
  ])('weather text %j -> %s', (text, expected) => {
    expect(conditionFromWeatherText(text)).toBe(expected);
  });
});

describe('ImoXmlForecastParser.parse', () => {
  it('reads the station forecast as the service sends it', () => {
    const result = parser.parse(reykjavikXml);
    expect(result.stationName).toBe('Reykjavíkurflugvöllur');
    expect(result.points).toHaveLength(8);
    const [first, second, third] = result.points;
    expect(first).toEqual({
      time: new Date('2026-10-11T09:00:00Z'),
      temperatureCelsius: 5,
      windSpeedMetersPerSecond: 4,
      windDirectionDegrees: 135,
      condition: 'cloudy',
      precipitationIntensity: null,
      visibilityMeters: null,
      dewPointCelsius: null,
      humidity: null,
      cloudCover: null,
    });
    // The empty <W /> is missing, and the next point keeps its own "Slydda".
    expect(second.condition).toBeNull();
    expect(third.condition).toBe('snow');
    expect(result.points.map((p) => p.condition).slice(3)).toEqual(['snow', 'snow', 'rain', 'rain', 'partly-cloudy']);
  });

  it('reads ftime as Icelandic time whatever the machine zone is', () => {
    const [only] = parser.parse(point('<T>1</T>', '2026-01-15 23:00:00')).points;
    expect(only.time.toISOString()).toBe('2026-01-15T23:00:00.000Z');
  });

  it('reads R as precipitation, RH as humidity and never P as precipitation', () => {
    const [only] = parser.parse(point('<T>1</T><P>1004</P><R>0,6</R><RH>85</RH><N>40</N><TD>-1</TD><V>25</V>')).points;
    expect(only).toMatchObject({
      precipitationIntensity: 0.6, humidity: 0.85, cloudCover: 0.4, dewPointCelsius: -1, visibilityMeters: 25000,
    });
    const [pressureOnly] = parser.parse(point('<T>1</T><P>1004</P>')).points;
    expect(pressureOnly.precipitationIntensity).toBeNull();
    expect(pressureOnly.humidity).toBeNull();
  });

  it('applies the missing-value rules of each field', () => {
    const [only] = parser.parse(point('<T>-</T><F>-3</F><D></D>')).points;
    expect(only).toMatchObject({ temperatureCelsius: null, windSpeedMetersPerSecond: 0, windDirectionDegrees: null });
  });

  it('sorts points, drops untimed ones and takes the first station only', () => {
    const body =
      '<forecasts><station id="1"><name>A</name>' +
      '<forecast><ftime>2026-10-11 14:00:00</ftime><T>2</T></forecast>' +
      '<forecast><ftime></ftime><T>9</T></forecast>' +
      '<forecast><ftime>not a date</ftime><T>9</T></forecast>' +
      '<forecast><ftime>2026-02-30 10:00:00</ftime><T>9</T></forecast>' +
      '<forecast><ftime>2026-10-11 13:00:00</ftime><T>1</T></forecast>' +
      '</station><station id="2"><name>B</name><forecast><ftime>2026-10-11 12:00:00</ftime></forecast></station></forecasts>';
    const result = parser.parse(body);
    expect(result.stationName).toBe('A');
    expect(result.points.map((p) => p.temperatureCelsius)).toEqual([1, 2]);
  });

  it('reads points of a body without a station element', () => {
    const result = parser.parse('<forecast><ftime>2026-10-11 12:00:00</ftime><T>3</T></forecast>');
    expect(result.stationName).toBeNull();
    expect(result.points).toHaveLength(1);
  });

  it.each([
    [' \n\t', 'IMO XML service returned an empty response.'],
    ['<html><body>Villa</body></html>', 'IMO XML response contains no forecast points.'],
    ['<forecasts><forecast><ftime></ftime></forecast></forecasts>', 'IMO XML response contains no valid timed forecast points.'],
  ])('rejects %j', (body, message) => {
    expect(() => parser.parse(body)).toThrow(message);
  });
});

describe('ImoXmlForecastParser.selectCurrentPoint', () => {
  const at = (iso: string) => ({ ...parser.parse(point('<T>1</T>')).points[0], time: new Date(iso) });

  it('takes the point nearest now, the earlier of a tie', () => {
    const points = [at('2026-10-11T11:00:00Z'), at('2026-10-11T13:00:00Z'), at('2026-10-11T14:00:00Z')];
    expect(parser.selectCurrentPoint(points, new Date('2026-10-11T12:00:00Z')).time.toISOString()).toBe(
      '2026-10-11T11:00:00.000Z',
    );
    expect(parser.selectCurrentPoint(points, new Date('2026-10-11T12:40:00Z')).time.toISOString()).toBe(
      '2026-10-11T13:00:00.000Z',
    );
    expect(parser.selectCurrentPoint(points, new Date('2026-10-12T00:00:00Z')).time.toISOString()).toBe(
      '2026-10-11T14:00:00.000Z',
    );
  });

  it('fails on an empty list', () => {
    expect(() => parser.selectCurrentPoint([])).toThrow('No IMO forecast points are available.');
  });
});
