import type { MetricTile } from './panel-texts';
import type { FieldState } from './types';

/** One measurement tile: icon and label, the value, and the field's state for styling and tests. */
export function buildMetricTile(doc: Document, tile: MetricTile, state: FieldState, label: string, value: string): HTMLElement {
  const article = doc.createElement('article');
  article.className = 'vegagerdin-metric';
  article.dataset.measurementField = tile.field;
  article.dataset.fieldState = state;
  const labelSpan = doc.createElement('span');
  labelSpan.className = 'vegagerdin-metric-label';
  const icon = doc.createElement('span');
  icon.className = 'vegagerdin-metric-icon';
  icon.setAttribute('aria-hidden', 'true');
  icon.textContent = tile.icon;
  const text = doc.createElement('span');
  text.textContent = label;
  labelSpan.append(icon, text);
  const strong = doc.createElement('strong');
  strong.className = 'vegagerdin-metric-value';
  strong.textContent = value;
  article.append(labelSpan, strong);
  return article;
}
