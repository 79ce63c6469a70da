import { describe, expect, it } from 'vitest';
import { journeyViewMessages } from '../view/view.i18n';
import { closedLinePopup } from './route-map-popups';
import { routeMapMessages } from './route-map.i18n';

const texts = (language: 'is' | 'en') => {
  const all: Record<string, string> = { ...journeyViewMessages[language], ...routeMapMessages[language] };
  return { t: (key: string) => all[key] ?? '', language, names: [], now: 0 };
};

describe('the popup of a verified closed line', () => {
  it.each<['is' | 'en', 'Lokað' | 'Ófært', string, string, string]>([
    ['is', 'Ófært', '1', '2026-12-20T11:55:00Z', 'Ófært – vegur 1|Heimild: Vegagerðin · Uppfært 20. des., 11:55'],
    ['en', 'Lokað', '93', '2026-12-20T11:55:00Z', 'Closed – road 93|Source: Vegagerðin · Updated 20 Dec, 11:55'],
    ['is', 'Lokað', '  ', 'not a time', 'Lokað – vegur óþekktur|Heimild: Vegagerðin'],
  ])('%s, %s, road "%s"', (language, status, roadNumber, exportedAt, expected) => {
    const popup = closedLinePopup(texts(language), { status, roadNumber, exportedAt });
    expect([...popup.children].map((child) => child.textContent).join('|')).toBe(expected);
  });
});
