// The meteogram's values as a table for screen readers: one row an hour,
// "—" for a value the source did not send.
import { formatIcelandClockTime } from '../../../core/time';
import type { Language } from '../../../core/i18n/types';
import { formatFixed, separatorFor } from '../../../core/units/format-number';
import type { UnitPreferences } from '../../../core/units/unit-preferences';
import { compassLetters } from '../../model';
import { weekdayKeyOf } from '../forecast-format';
import type { MeteogramSeries } from './meteogram-series';

export interface TableContext {
  language: Language;
  t: (key: string) => string;
  units: UnitPreferences;
}

function cell(doc: Document, tag: 'td' | 'th', text: string): HTMLTableCellElement {
  const node = doc.createElement(tag);
  node.textContent = text;
  return node;
}

export function buildMeteogramRows(doc: Document, series: MeteogramSeries, context: TableContext): HTMLTableRowElement[] {
  const { language, t, units } = context;
  const separator = separatorFor(language);
  return series.hours.map((hour) => {
    const row = doc.createElement('tr');
    const when = cell(doc, 'th', `${t(`forecast.weekday.${weekdayKeyOf(hour.time)}`)} ${formatIcelandClockTime(hour.time, language)}`);
    when.scope = 'row';
    const temperature = hour.temperature === null ? '—' : `${formatFixed(Math.round(hour.temperature), 0)}${units.getTemperatureUnitSymbol()}`;
    row.append(
      when,
      cell(doc, 'td', temperature),
      cell(doc, 'td', units.formatPrecipitationFromMillimeters(hour.precipitationMillimeters, 1, separator)),
      cell(doc, 'td', units.formatWindSpeedFromMetersPerSecond(hour.windMetersPerSecond, 1, separator)),
      cell(doc, 'td', compassLetters(hour.direction, language) || '—'),
    );
    return row;
  });
}

export const TABLE_COLUMN_KEYS = [
  'meteogram.table.time', 'meteogram.legend.temperature', 'meteogram.legend.precipitation',
  'meteogram.legend.wind', 'meteogram.table.direction',
] as const;
