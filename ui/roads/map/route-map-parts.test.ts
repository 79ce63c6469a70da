import { describe, expect, it } from 'vitest';
import { localization } from '../../core/i18n';
import type { JourneyResult } from '../journey/model';
import { demoJourneyResult } from '../view/__fixtures__/journey-results';
import { closureNotice } from './route-map-parts';

const t = (key: string): string => localization.t(key);
const demo = demoJourneyResult(Date.parse('2026-12-20T12:00:00Z'));
const confirmed: JourneyResult = {
  ...demo,
  roadConditions: demo.roadConditions.map((c) => ({ ...c, confidence: 'confirmed' })),
  criticalEvents: demo.criticalEvents.map((e) => ({ ...e, confidence: 'confirmed' })),
};

describe('the closure notice', () => {
  it.each<[string, JourneyResult, boolean, number, string | null]>([
    ['no closure', { ...demo, roadConditions: [], criticalEvents: [] }, false, 0, null],
    ['a probable closure', demo, false, 0, 'uncertain|⚠ Möguleg lokun eða ófærð á leiðinni|Staðsetning eða áreiðanleiki gagnanna er óviss. Bláa línan er ekki staðfesting á færð.'],
    ['a probable closure in visibility mode', demo, true, 0, 'uncertain|⚠ Möguleg lokun eða ófærð á leiðinni|Staðsetning eða áreiðanleiki gagnanna er óviss. Græna leiðin er ekki staðfesting á færð.'],
    ['confirmed current closures', confirmed, false, 0, 'confirmed-current|🔴 Lokun eða ófærð skráð á leiðinni|Nákvæmur lokaður vegkafli er ekki enn merktur á kortið.'],
    ['a stale closure', { ...confirmed, criticalEvents: confirmed.criticalEvents.map((e) => ({ ...e, freshness: 'stale' })) }, false, 0, 'uncertain|⚠ Möguleg lokun eða ófærð á leiðinni|Staðsetning eða áreiðanleiki gagnanna er óviss. Bláa línan er ekki staðfesting á færð.'],
    ['a verified line', confirmed, false, 1, 'confirmed-current|🔴 Staðfestur lokaður vegkafli merktur rauður|Rauða línan sýnir staðfesta veglínu frá Vegagerðinni. Aðrar lokanir kunna að vera án nákvæmrar staðsetningar. Bláa leiðin er ekki staðfest fær.'],
  ])('%s', (_, result, visibility, verified, expected) => {
    const notice = closureNotice(result, { t, language: 'is', visibility }, verified);
    if (expected === null) { expect(notice).toBeNull(); return; }
    const [confidence, title, detail] = expected.split('|');
    expect(notice!.getAttribute('role')).toBe('alert');
    expect(notice!.dataset.frelkaMapClosureConfidence).toBe(confidence);
    expect(notice!.querySelector('strong')!.textContent).toBe(title);
    expect(notice!.querySelector('p')!.textContent).toBe(detail);
    expect(notice!.dataset.frelkaMapVerifiedClosureCount).toBe(verified > 0 ? String(verified) : undefined);
  });
});
