// The drawing of each weather symbol: plain SVG shapes on a 32 × 32 grid,
// original to this project. Colours are presentation attributes so a symbol
// reads the same wherever it is placed.
export const SVG_NS = 'http://www.w3.org/2000/svg';

type Attributes = Readonly<Record<string, string | number>>;

export function svgNode(doc: Document, tag: string, attributes: Attributes): SVGElement {
  const node = doc.createElementNS(SVG_NS, tag) as SVGElement;
  for (const [name, value] of Object.entries(attributes)) node.setAttribute(name, String(value));
  return node;
}

const SUN = '#ffc94a';
const SUN_RAY = '#ffb627';
const MOON = '#e9e4c9';
const CLOUD = '#e6edf6';
const CLOUD_EDGE = '#9fb0c6';
const DARK_CLOUD = '#8392a8';
const RAIN = '#5aa9ff';
const SNOW = '#ffffff';
const BOLT = '#ffd23f';
const FOG = '#c9d3df';

/** A sun centred at (cx, cy): a disc and eight short rays. */
function sun(doc: Document, cx: number, cy: number, radius: number): SVGElement {
  const group = svgNode(doc, 'g', { class: 'wx-sun' });
  for (let ray = 0; ray < 8; ray += 1) {
    const angle = (ray * Math.PI) / 4;
    const inner = radius * 1.45;
    const outer = radius * 1.95;
    group.append(svgNode(doc, 'line', {
      x1: (cx + Math.cos(angle) * inner).toFixed(2), y1: (cy + Math.sin(angle) * inner).toFixed(2),
      x2: (cx + Math.cos(angle) * outer).toFixed(2), y2: (cy + Math.sin(angle) * outer).toFixed(2),
      stroke: SUN_RAY, 'stroke-width': Math.max(1.2, radius / 3.5), 'stroke-linecap': 'round',
    }));
  }
  group.append(svgNode(doc, 'circle', { cx, cy, r: radius, fill: SUN }));
  return group;
}

/** A crescent moon: a disc with a smaller disc cut from its upper right. */
function moon(doc: Document, cx: number, cy: number, radius: number): SVGElement {
  const r = radius;
  // Two arcs meeting at the horns; the inner arc has a larger radius so the crescent is thick.
  const top = `${(cx + r * 0.35).toFixed(2)} ${(cy - r * 0.94).toFixed(2)}`;
  const bottom = `${(cx + r * 0.94).toFixed(2)} ${(cy + r * 0.35).toFixed(2)}`;
  const d = `M ${top} A ${r} ${r} 0 1 0 ${bottom} A ${(r * 0.78).toFixed(2)} ${(r * 0.78).toFixed(2)} 0 0 1 ${top} Z`;
  const group = svgNode(doc, 'g', { class: 'wx-moon' });
  group.append(svgNode(doc, 'path', { d, fill: MOON }));
  return group;
}

/** A cloud of three bumps on a flat base, scaled from a 24-wide outline. */
function cloud(doc: Document, x: number, y: number, scale: number, fill: string): SVGElement {
  const group = svgNode(doc, 'g', { class: 'wx-cloud', transform: `translate(${x} ${y}) scale(${scale})` });
  group.append(svgNode(doc, 'path', {
    d: 'M5 16 A4.5 4.5 0 0 1 5.6 7.1 A6.5 6.5 0 0 1 17.6 5.4 A5.3 5.3 0 0 1 19.5 16 Z',
    fill, stroke: CLOUD_EDGE, 'stroke-width': 0.9, 'stroke-linejoin': 'round',
  }));
  return group;
}

function drops(doc: Document): SVGElement {
  const group = svgNode(doc, 'g', { class: 'wx-rain', stroke: RAIN, 'stroke-width': 2, 'stroke-linecap': 'round' });
  for (const x of [10, 16, 22]) group.append(svgNode(doc, 'line', { x1: x, y1: 23, x2: x - 2, y2: 28.5 }));
  return group;
}

function flakes(doc: Document): SVGElement {
  const group = svgNode(doc, 'g', { class: 'wx-snow', stroke: SNOW, 'stroke-width': 1.4, 'stroke-linecap': 'round' });
  for (const [cx, cy] of [[10, 25], [16, 28], [22, 25]] as const) {
    for (let arm = 0; arm < 3; arm += 1) {
      const angle = (arm * Math.PI) / 3 + Math.PI / 6;
      const dx = Math.cos(angle) * 2.2;
      const dy = Math.sin(angle) * 2.2;
      group.append(svgNode(doc, 'line', {
        x1: (cx - dx).toFixed(2), y1: (cy - dy).toFixed(2), x2: (cx + dx).toFixed(2), y2: (cy + dy).toFixed(2),
      }));
    }
  }
  return group;
}

function bolt(doc: Document): SVGElement {
  return svgNode(doc, 'polygon', {
    class: 'wx-bolt', points: '17,19 12,26 15.5,26 13.5,31 20.5,23.5 16.8,23.5 19,19',
    fill: BOLT, stroke: '#c79200', 'stroke-width': 0.6, 'stroke-linejoin': 'round',
  });
}

function fogLines(doc: Document): SVGElement {
  const group = svgNode(doc, 'g', { class: 'wx-fog', stroke: FOG, 'stroke-width': 2.2, 'stroke-linecap': 'round' });
  for (const [x1, x2, y] of [[6, 24, 10], [9, 27, 15], [5, 23, 20], [10, 26, 25]] as const) {
    group.append(svgNode(doc, 'line', { x1, y1: y, x2, y2: y }));
  }
  return group;
}

function unknown(doc: Document): SVGElement[] {
  const ring = svgNode(doc, 'circle', {
    cx: 16, cy: 16, r: 11, fill: 'none', stroke: CLOUD_EDGE, 'stroke-width': 1.8, 'stroke-dasharray': '3 3',
  });
  const mark = svgNode(doc, 'path', {
    d: 'M12.5 13 A3.5 3.5 0 1 1 17.2 16.3 C16.3 16.7 16 17.3 16 18.4 V19',
    fill: 'none', stroke: CLOUD_EDGE, 'stroke-width': 2, 'stroke-linecap': 'round',
  });
  const dot = svgNode(doc, 'circle', { cx: 16, cy: 22.6, r: 1.3, fill: CLOUD_EDGE });
  return [ring, mark, dot];
}

export type SymbolKind =
  | 'clear-day' | 'clear-night' | 'partly-cloudy-day' | 'partly-cloudy-night'
  | 'cloudy' | 'rain' | 'snow' | 'storm' | 'fog' | 'unknown';

/** The shapes of one symbol, back to front. */
export function symbolShapes(doc: Document, kind: SymbolKind): SVGElement[] {
  switch (kind) {
    case 'clear-day': return [sun(doc, 16, 16, 6.5)];
    case 'clear-night': return [moon(doc, 15, 16, 10)];
    case 'partly-cloudy-day': return [sun(doc, 11.5, 11, 4.6), cloud(doc, 6, 9.5, 1.05, CLOUD)];
    case 'partly-cloudy-night': return [moon(doc, 11, 10.5, 7), cloud(doc, 6, 9.5, 1.05, CLOUD)];
    case 'cloudy': return [cloud(doc, 9, 3, 0.8, DARK_CLOUD), cloud(doc, 3, 8, 1.1, CLOUD)];
    case 'rain': return [cloud(doc, 3, 3, 1.1, CLOUD), drops(doc)];
    case 'snow': return [cloud(doc, 3, 1, 1.1, CLOUD), flakes(doc)];
    case 'storm': return [cloud(doc, 3, 1, 1.1, DARK_CLOUD), bolt(doc)];
    case 'fog': return [fogLines(doc)];
    default: return unknown(doc);
  }
}
