// One weather symbol per condition as inline SVG, with a moon in place of the
// sun for a clear or partly cloudy night, and a text alternative in the
// page's language.
import type { WeatherCondition } from '../model';
import { svgNode, symbolShapes, type SymbolKind } from './symbol-shapes';

export type { SymbolKind } from './symbol-shapes';

const CONDITION_KEYS: Readonly<Record<WeatherCondition, string>> = {
  clear: 'appShell.condition.clear',
  'partly-cloudy': 'appShell.condition.partlyCloudy',
  cloudy: 'appShell.condition.cloudy',
  rain: 'appShell.condition.rain',
  snow: 'appShell.condition.snow',
  storm: 'appShell.condition.storm',
  fog: 'appShell.condition.fog',
};

export const UNKNOWN_CONDITION_KEY = 'weatherSymbol.unknown';

/** The text key naming a condition; null (no or an unknown weather word) has its own. */
export function conditionKey(condition: WeatherCondition | null): string {
  return condition === null ? UNKNOWN_CONDITION_KEY : CONDITION_KEYS[condition] ?? CONDITION_KEYS.cloudy;
}

export function symbolKind(condition: WeatherCondition | null, night: boolean): SymbolKind {
  if (condition === null) return 'unknown';
  if (condition === 'clear') return night ? 'clear-night' : 'clear-day';
  if (condition === 'partly-cloudy') return night ? 'partly-cloudy-night' : 'partly-cloudy-day';
  return condition;
}

export interface SymbolOptions {
  night: boolean;
  /** The text alternative, normally the condition's name in the page's language. */
  label: string;
  className?: string;
}

/** A new symbol element: `role="img"` with its label, `data-symbol` naming what it shows. */
export function buildWeatherSymbol(doc: Document, condition: WeatherCondition | null, options: SymbolOptions): SVGSVGElement {
  const kind = symbolKind(condition, options.night);
  const svg = svgNode(doc, 'svg', {
    viewBox: '0 0 32 32', width: 32, height: 32, role: 'img', focusable: 'false',
    class: options.className ? `weather-symbol ${options.className}` : 'weather-symbol',
  }) as SVGSVGElement;
  svg.dataset.symbol = kind;
  svg.setAttribute('aria-label', options.label);
  const title = svgNode(doc, 'title', {});
  title.textContent = options.label;
  svg.append(title, ...symbolShapes(doc, kind));
  return svg;
}
