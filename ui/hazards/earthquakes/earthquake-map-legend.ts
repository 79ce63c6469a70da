// The map's legend: five dots in the magnitude colours with their ranges.
import { magnitudeColour } from './earthquake-types';

export function buildLegend(t: (key: string) => string): HTMLElement {
  const list = document.createElement('ul');
  list.className = 'frelka-earthquake-legend';
  for (const step of [0, 1, 2, 3, 4]) {
    const item = document.createElement('li');
    const dot = document.createElement('span');
    dot.className = 'frelka-earthquake-legend__dot';
    dot.style.background = magnitudeColour(step);
    dot.setAttribute('aria-hidden', 'true');
    const label = document.createElement('span');
    label.textContent = t(`earth.map.legend.m${step}`);
    item.append(dot, label);
    list.append(item);
  }
  return list;
}
