// The meteogram's drawing: one SVG of plain shapes on a fixed grid, built with
// DOM calls. Temperature is a line (warm above freezing, cold below),
// precipitation bars stand on the plot's floor, wind arrows and speeds run
// along the bottom, and Iceland's midnights divide the days.
import { HOUR_MS, formatIcelandClockTime } from '../../../core/time';
import type { Language } from '../../../core/i18n/types';
import { formatFixed, separatorFor } from '../../../core/units/format-number';
import type { UnitPreferences } from '../../../core/units/unit-preferences';
import { svgNode } from '../../symbols/symbol-shapes';
import { weekdayKeyOf } from '../forecast-format';
import { METEOGRAM_HOURS, niceTicks, type MeteogramSeries } from './meteogram-series';

/** The width drawn when the chart has no layout yet; otherwise its own, so text stays at its pixel size. */
export const DEFAULT_CHART_WIDTH = 960;
const MIN_CHART_WIDTH = 560;
const MAX_CHART_WIDTH = 1800;
export const CHART_HEIGHT = 236;
const LEFT = 40;
const RIGHT = 52;
const PLOT_TOP = 24;
const PLOT_BOTTOM = 160;
const HOUR_LABEL_Y = 176;
const ARROW_Y = 198;
const SPEED_Y = 224;
/** The bar scale never shrinks below this many millimetres, so a drizzle looks like one. */
const MIN_PRECIPITATION_SCALE_MM = 4;
const WARM = '#ff9f6e';
const COLD = '#6fc3ff';

export interface ChartContext {
  language: Language;
  t: (key: string) => string;
  units: UnitPreferences;
}

const fixed = (value: number): string => value.toFixed(1);

function label(doc: Document, x: number, y: number, text: string, className: string, anchor = 'middle'): SVGElement {
  const node = svgNode(doc, 'text', { x: fixed(x), y: fixed(y), 'text-anchor': anchor, class: className });
  node.textContent = text;
  return node;
}

/** Every Icelandic midnight inside the span (Iceland keeps UTC all year). */
function midnights(start: number): number[] {
  const result: number[] = [];
  const day = 24 * HOUR_MS;
  for (let t = Math.ceil(start / day) * day; t < start + METEOGRAM_HOURS * HOUR_MS; t += day) result.push(t);
  return result;
}

export function buildMeteogramChart(
  doc: Document,
  series: MeteogramSeries,
  context: ChartContext,
  width = DEFAULT_CHART_WIDTH,
): SVGSVGElement {
  const { units, language, t } = context;
  const CHART_WIDTH = Math.round(Math.min(MAX_CHART_WIDTH, Math.max(MIN_CHART_WIDTH, width)));
  const HOUR_WIDTH = (CHART_WIDTH - LEFT - RIGHT) / METEOGRAM_HOURS;
  const separator = separatorFor(language);
  const x = (time: number): number => LEFT + ((time - series.start) / HOUR_MS + 0.5) * HOUR_WIDTH;
  const svg = svgNode(doc, 'svg', {
    viewBox: `0 0 ${CHART_WIDTH} ${CHART_HEIGHT}`, width: CHART_WIDTH, height: CHART_HEIGHT,
    class: 'meteogram-svg', 'aria-hidden': 'true', focusable: 'false',
  }) as SVGSVGElement;

  // Temperature scale: the values' range with room above and below, at least six units tall.
  const temperatures = series.hours.map((hour) => hour.temperature).filter((v): v is number => v !== null);
  const freezing = units.convertTemperatureFromCelsius(0);
  const low = temperatures.length ? Math.min(...temperatures) : freezing;
  const high = temperatures.length ? Math.max(...temperatures) : freezing;
  const middle = (low + high) / 2;
  const half = Math.max((high - low) / 2 + 1.5, 3);
  const [minimum, maximum] = [middle - half, middle + half];
  const y = (value: number): number => PLOT_BOTTOM - ((value - minimum) / (maximum - minimum)) * (PLOT_BOTTOM - PLOT_TOP);

  const grid = svgNode(doc, 'g', { class: 'meteogram-grid' });
  for (const tick of niceTicks(minimum, maximum)) {
    grid.append(svgNode(doc, 'line', { x1: LEFT, x2: CHART_WIDTH - RIGHT, y1: fixed(y(tick)), y2: fixed(y(tick)), class: 'meteogram-gridline' }));
    grid.append(label(doc, LEFT - 6, y(tick) + 4, `${formatFixed(tick, 0)}°`, 'meteogram-axis', 'end'));
  }
  for (const midnight of midnights(series.start)) {
    const at = x(midnight) - HOUR_WIDTH / 2;
    grid.append(svgNode(doc, 'line', { x1: fixed(at), x2: fixed(at), y1: 4, y2: SPEED_Y + 6, class: 'meteogram-day-line' }));
    grid.append(label(doc, at + 4, 14, t(`forecast.weekday.${weekdayKeyOf(new Date(midnight + 12 * HOUR_MS))}`), 'meteogram-day', 'start'));
  }
  grid.append(svgNode(doc, 'line', { x1: LEFT, x2: CHART_WIDTH - RIGHT, y1: PLOT_BOTTOM, y2: PLOT_BOTTOM, class: 'meteogram-floor' }));
  svg.append(grid);

  // Precipitation bars, on their own scale (right axis); a missing amount draws nothing.
  const amounts = series.hours.map((hour) => hour.precipitationMillimeters ?? 0);
  const scale = Math.max(MIN_PRECIPITATION_SCALE_MM, ...amounts);
  const bars = svgNode(doc, 'g', { class: 'meteogram-bars' });
  for (const hour of series.hours) {
    const amount = hour.precipitationMillimeters;
    if (amount === null || amount <= 0) continue;
    const height = Math.max(1, (amount / scale) * (PLOT_BOTTOM - PLOT_TOP) * 0.7);
    bars.append(svgNode(doc, 'rect', {
      x: fixed(x(hour.time.getTime()) - HOUR_WIDTH * 0.4), width: fixed(HOUR_WIDTH * 0.8),
      y: fixed(PLOT_BOTTOM - height), height: fixed(height), rx: 1.5, class: 'meteogram-bar',
    }));
  }
  const scaleTop = PLOT_BOTTOM - (PLOT_BOTTOM - PLOT_TOP) * 0.7;
  bars.append(label(doc, CHART_WIDTH - RIGHT + 6, scaleTop + 4,
    units.formatPrecipitationFromMillimeters(scale, 1, separator), 'meteogram-axis meteogram-axis--precipitation', 'start'));
  svg.append(bars);

  // The temperature line, broken where hours are missing; the colour turns at freezing.
  const gradient = svgNode(doc, 'linearGradient', {
    id: 'meteogram-temperature-colour', gradientUnits: 'userSpaceOnUse', x1: 0, x2: 0, y1: PLOT_TOP, y2: PLOT_BOTTOM,
  });
  const turn = Math.min(1, Math.max(0, (y(freezing) - PLOT_TOP) / (PLOT_BOTTOM - PLOT_TOP))).toFixed(3);
  for (const [offset, colour] of [['0', WARM], [turn, WARM], [turn, COLD], ['1', COLD]] as const) {
    gradient.append(svgNode(doc, 'stop', { offset, 'stop-color': colour }));
  }
  const defs = svgNode(doc, 'defs', {});
  defs.append(gradient);
  let path = '';
  let pen = false;
  for (const hour of series.hours) {
    if (hour.temperature === null || hour.breakBefore) pen = false;
    if (hour.temperature === null) continue;
    path += `${pen ? 'L' : 'M'}${fixed(x(hour.time.getTime()))} ${fixed(y(hour.temperature))}`;
    pen = true;
  }
  if (freezing > minimum && freezing < maximum) {
    svg.append(svgNode(doc, 'line', {
      x1: LEFT, x2: CHART_WIDTH - RIGHT, y1: fixed(y(freezing)), y2: fixed(y(freezing)), class: 'meteogram-freezing',
    }));
  }
  svg.append(defs, svgNode(doc, 'path', {
    d: path, fill: 'none', stroke: 'url(#meteogram-temperature-colour)', 'stroke-width': 2.5,
    'stroke-linejoin': 'round', 'stroke-linecap': 'round', class: 'meteogram-temperature',
  }));

  // Hour labels every six hours; wind every third hour (every second where the chart is wide): an arrow to where it blows and its speed.
  const bottom = svgNode(doc, 'g', { class: 'meteogram-bottom' });
  bottom.append(label(doc, LEFT - 6, SPEED_Y, units.getWindSpeedUnitSymbol(), 'meteogram-axis', 'end'));
  for (const hour of series.hours) {
    const time = hour.time.getTime();
    const clock = formatIcelandClockTime(hour.time, language);
    const hourOfDay = Number(clock.slice(0, 2));
    const at = x(time);
    if (hourOfDay % 6 === 0) bottom.append(label(doc, at, HOUR_LABEL_Y, clock.slice(0, 2), 'meteogram-hour'));
    if (hourOfDay % (HOUR_WIDTH >= 30 ? 2 : 3) !== 0) continue;
    if (hour.direction !== null) {
      const arrow = svgNode(doc, 'path', {
        d: 'M0 -7 L0 5 M-3.5 1.5 L0 6 L3.5 1.5', class: 'meteogram-arrow',
        transform: `translate(${fixed(at)} ${ARROW_Y}) rotate(${Math.round(hour.direction)})`,
      });
      bottom.append(arrow);
    }
    if (hour.wind !== null) bottom.append(label(doc, at, SPEED_Y, formatFixed(Math.round(hour.wind), 0), 'meteogram-speed'));
  }
  svg.append(bottom);
  return svg;
}
