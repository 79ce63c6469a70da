// The assessment builds its messages in Icelandic ("Vegur lokaður við Blönduós");
// these turn the known patterns into the user's language and leave the
// source's own words as they are.
import type { AssessmentLevel, AssessmentReason, CriticalEventType, RoadConditionLevel } from '../assessment/records';

export type Translate = (key: string, params?: Readonly<Record<string, string | number>>) => string;

interface KnownText {
  readonly icelandic: string;
  /** The road status's own word for it ("Lokað") and the key whose Icelandic text it is. */
  readonly alias?: { readonly text: string; readonly key: string };
  readonly key: string;
}

const CLOSED_WORD = { text: 'Lokað', key: 'journey.roadCondition.closed' } as const;

export const CONDITION_TEXTS: Readonly<Record<RoadConditionLevel, KnownText>> = {
  clear: { icelandic: 'Greiðfært', key: 'journey.roadCondition.clear' },
  wet: { icelandic: 'Blautt', key: 'journey.roadCondition.wet' },
  slippery: { icelandic: 'Hálka', key: 'journey.roadCondition.slippery' },
  snow: { icelandic: 'Snjóþekja', key: 'journey.roadCondition.snow' },
  difficult: { icelandic: 'Erfið færð', key: 'journey.roadCondition.difficult' },
  impassable: { icelandic: 'Ófært', key: 'journey.roadCondition.impassable' },
  closed: { icelandic: 'Vegur lokaður', alias: CLOSED_WORD, key: 'journey.roadCondition.closed' },
  unknown: { icelandic: 'Óþekkt ástand', key: 'journey.roadCondition.unknown' },
};

export const EVENT_TEXTS: Readonly<Record<CriticalEventType, KnownText>> = {
  'road-closed': { icelandic: 'Vegur lokaður', alias: CLOSED_WORD, key: 'journey.criticalEvent.roadClosed' },
  impassable: { icelandic: 'Ófært', key: 'journey.criticalEvent.impassable' },
  restricted: { icelandic: 'Takmörkuð umferð', key: 'journey.criticalEvent.restricted' },
  'severe-condition': { icelandic: 'Alvarlegt ástand', key: 'journey.criticalEvent.severeCondition' },
  hazard: { icelandic: 'Hætta á leiðinni', key: 'journey.criticalEvent.hazard' },
  'unknown-critical': { icelandic: 'Óþekkt hindrun', key: 'journey.criticalEvent.unknown' },
};

const WEATHER_TEXTS: Readonly<Record<string, KnownText>> = {
  'weather-strong-wind': { icelandic: 'Hvass vindur', key: 'journey.assessment.weather.strongWind' },
  'weather-low-visibility': { icelandic: 'Lítið skyggni', key: 'journey.assessment.weather.lowVisibility' },
};

export const LEVEL_MARKS: Readonly<Record<AssessmentLevel, string>> = { red: '🔴', yellow: '🟡', green: '🟢', unknown: '⚪' };

const ON_ROUTE = ' á leiðinni';
const NEAR = ' við ';
const AND = ' og ';
const UPCOMING_SUFFIX = ' gildir síðar og hefur ekki áhrif á núverandi mat';
const MISSING_KINDS = new Set(['roadConditions', 'criticalEvents', 'weather', 'officialWarnings']);

// What the assessment does not know (a stretch without road data, old data)
// and the verdicts beside it: "<description> <location>" or a whole sentence.
const GAP_TEXTS: Readonly<Record<string, { pattern: RegExp; key: string }>> = {
  'road-condition-no-data': { pattern: /^Engin gögn um færð \((?<span>[^)]*)\)$/, key: 'journey.assessment.gap.noRoadData' },
  'road-condition-unknown': { pattern: /^Færð óþekkt \((?<text>.*)\)$/, key: 'journey.assessment.gap.unknownRoad' },
  'road-condition-not-current': { pattern: /^Færðarupplýsingar ekki nýlegar$/, key: 'journey.assessment.gap.roadNotCurrent' },
  'weather-not-current': { pattern: /^Veðurgögn ekki nýleg$/, key: 'journey.assessment.gap.weatherNotCurrent' },
  'weather-missing': { pattern: /^Engin veðurgögn$/, key: 'journey.assessment.gap.weatherMissing' },
};

const VERDICT_TEXTS: ReadonlyArray<{ code: string; pattern: RegExp; key: string }> = [
  { code: 'vehicle-suitability-fail', pattern: /^Leiðin liggur um hálendis- eða einkavegi .*\(um (?<km>\d+) km\)$/, key: 'journey.assessment.verdict.unsuitable' },
  { code: 'route-quality-suspicious', pattern: /^Leiðin víkur af vegi (?<road>\S+) í um (?<km>\d+) km;/, key: 'journey.assessment.verdict.detour' },
  { code: 'route-quality-suspicious', pattern: /^Leiðin víkur óvænt af aðalvegi;/, key: 'journey.assessment.verdict.detourUnknown' },
];

interface SplitMessage {
  readonly description: string;
  readonly location: string | null;
}

/**
 * Splits "<description> við <name>[ og <name>]" or "<description> á leiðinni".
 * With the journey's checkpoint names known, the place is read as one or two
 * of those names, so a name holding " við " or " og " stays whole.
 */
export function splitMessage(message: string, t: Translate, names: readonly string[] = []): SplitMessage {
  if (message.endsWith(ON_ROUTE)) {
    return { description: message.slice(0, -ON_ROUTE.length), location: t('journey.assessment.location.onRoute') };
  }
  const near = t('journey.assessment.location.near');
  const and = ` ${t('journey.assessment.location.and')} `;
  const known = new Set(names.map((name) => name.trim()).filter((name) => name !== ''));
  if (known.size > 0) {
    for (let at = message.indexOf(NEAR); at >= 0; at = message.indexOf(NEAR, at + 1)) {
      const places = readPlaces(message.slice(at + NEAR.length), known);
      if (places) return { description: message.slice(0, at), location: `${near} ${places.join(and)}` };
    }
  }
  const at = message.lastIndexOf(NEAR);
  if (at < 0) return { description: message, location: null };
  return { description: message.slice(0, at), location: `${near} ${message.slice(at + NEAR.length).split(AND).join(and)}` };
}

/** The text as one known name, or two joined by " og "; null otherwise. */
function readPlaces(text: string, known: ReadonlySet<string>): string[] | null {
  if (known.has(text)) return [text];
  for (let at = text.indexOf(AND); at >= 0; at = text.indexOf(AND, at + 1)) {
    const first = text.slice(0, at);
    const second = text.slice(at + AND.length);
    if (known.has(first) && known.has(second)) return [first, second];
  }
  return null;
}

/** The key of a known default text, or null for the source's own words. */
function defaultKey(text: string, known: KnownText): string | null {
  if (text === known.icelandic) return known.key;
  return text === known.alias?.text ? known.alias.key : null;
}

function sourceReason(message: string, known: KnownText | undefined, t: Translate, names: readonly string[]): string {
  const { description, location } = splitMessage(message, t, names);
  const trimmed = description.trim();
  const key = known ? defaultKey(trimmed, known) : null;
  const text = key ? t(key) : trimmed;
  return location ? `${text} ${location}` : text;
}

/** One reason in the user's language; names are the journey's checkpoint names. */
export function reasonText(reason: AssessmentReason, t: Translate, names: readonly string[] = []): string {
  const { code, message } = reason;
  if (code === 'no-known-issues') return t('journey.assessment.noKnownIssues');
  if (code.startsWith('missing-data-') && MISSING_KINDS.has(code.slice('missing-data-'.length))) {
    return t(`journey.assessment.missing.${code.slice('missing-data-'.length)}`);
  }
  const gap = GAP_TEXTS[code];
  if (gap) {
    const { description, location } = splitMessage(message, t, names);
    const match = gap.pattern.exec(description.trim());
    if (match) {
      const text = t(gap.key, match.groups ?? {});
      return location ? `${text} ${location}` : text;
    }
  }
  const verdict = VERDICT_TEXTS.find((v) => v.code === code && v.pattern.test(message));
  if (verdict) return t(verdict.key, verdict.pattern.exec(message)!.groups ?? {});
  if (code in WEATHER_TEXTS) return sourceReason(message, WEATHER_TEXTS[code], t, names);
  if (code.startsWith('critical-event-')) {
    return sourceReason(message, EVENT_TEXTS[code.slice('critical-event-'.length) as CriticalEventType], t, names);
  }
  if (code.startsWith('road-condition-')) {
    return sourceReason(message, CONDITION_TEXTS[code.slice('road-condition-'.length) as RoadConditionLevel], t, names);
  }
  if (code === 'official-warning-active') {
    const { description, location } = splitMessage(message, t, names);
    return location ? `${description.trim()} ${location}` : description.trim();
  }
  if (code === 'upcoming-official-warning' && message.endsWith(UPCOMING_SUFFIX)) {
    return `${message.slice(0, -UPCOMING_SUFFIX.length)} ${t('journey.assessment.upcomingWarningSuffix')}`;
  }
  return message;
}

/** "🔴 Rautt — Vegur lokaður við Blönduós", or the level's default without reasons. */
export function assessmentTitle(level: AssessmentLevel, reasons: readonly AssessmentReason[], t: Translate, names: readonly string[] = []): string {
  const first = reasons[0];
  const detail = first ? reasonText(first, t, names) : t(`journey.assessment.default.${level}`);
  return `${LEVEL_MARKS[level]} ${t(`journey.assessment.level.${level}`)} — ${detail}`;
}

/** A record's description as shown: the key of a known default, or the source's own words. */
export function describedAs(description: string | null | undefined, known: KnownText): { readonly key: string } | { readonly text: string } {
  const trimmed = description?.trim() ?? '';
  if (trimmed === '') return { key: known.key };
  const key = defaultKey(trimmed, known);
  return key ? { key } : { text: trimmed };
}
