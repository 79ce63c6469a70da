// The strict reading of the geological notices in the active feed: one record
// that is malformed, cancelled, ambiguous or incomplete fails the whole parse,
// because an empty list would read as "no danger".
import { areaNames, capText, capTime, hasCategory, isCapRecord, officialColor, parseCapPolygons, textList, type CapRecord } from '../cap';
import type { LocalisedText, OfanflodArea, OfanflodEntry, OfanflodKind, OfanflodReference, OfanflodSnapshot } from './ofanflod-types';

const KINDS: Readonly<Record<string, OfanflodKind>> = { Landslide: 'landslide', Avalanche: 'avalanche' };
const INCOMPLETE = 'Incomplete IMO ofanflod alert; refusing to infer safety.';

/**
 * Referenced messages: an object with `identifier` and a nested `source` of the
 * same shape, or the CAP text form "sender,identifier,sent …".
 */
function referencedIdentifiers(references: unknown): string[] {
  const found: string[] = [];
  if (typeof references === 'string') {
    for (const triple of references.trim().split(/\s+/)) {
      const identifier = triple.split(',')[1]?.trim();
      if (identifier) found.push(identifier);
    }
    return found;
  }
  let current: unknown = references;
  const seen = new Set<unknown>();
  while (isCapRecord(current) && !seen.has(current)) {
    seen.add(current);
    const identifier = capText(current, 'identifier');
    if (identifier) found.push(identifier);
    current = current.source;
  }
  return found;
}

function topReference(references: unknown): OfanflodReference[] {
  if (typeof references === 'string') {
    const [sender, identifier, sent] = (references.trim().split(/\s+/)[0] ?? '').split(',').map((part) => part.trim());
    return sender && identifier && sent ? [{ sender, identifier, sent }] : [];
  }
  if (!isCapRecord(references)) return [];
  const sender = capText(references, 'sender');
  const identifier = capText(references, 'identifier');
  const sent = capText(references, 'sent');
  return sender && identifier && sent ? [{ sender, identifier, sent }] : [];
}

function localised(record: CapRecord, key: string): LocalisedText {
  const text: LocalisedText = {};
  const is = capText(record, `${key}_is`);
  const en = capText(record, `${key}_en`);
  if (is) text.is = is;
  if (en) text.en = en;
  return text;
}

function kindOf(record: CapRecord): OfanflodKind | null {
  const eventcode = record.eventcode;
  const types = isCapRecord(eventcode) ? textList(eventcode.alertType) : [];
  if (!types.some((type) => type in KINDS)) return null;
  if (types.length !== 1) throw new Error('Ambiguous IMO landslide/avalanche event codes.');
  return KINDS[types[0]!]!;
}

export function parseOfanflodNotices(records: unknown, now: Date): OfanflodSnapshot {
  if (!Array.isArray(records)) throw new Error('IMO active CAP response is not an array.');
  const nowMs = now.getTime();
  if (!Number.isFinite(nowMs)) throw new Error('Invalid current time.');
  const superseded = new Set<string>();
  const entries: Array<OfanflodEntry & { key: string }> = [];
  for (const record of records) {
    if (!isCapRecord(record)) throw new Error('IMO active CAP contains a malformed record.');
    if (!hasCategory(record, 'geo')) continue;
    const kind = kindOf(record);
    if (!kind) continue;
    for (const identifier of referencedIdentifiers(record.references)) superseded.add(identifier);

    const messageType = record.msgtype;
    if (messageType === 'Cancel') throw new Error('Unexpected CAP Cancel in active feed.');
    if (messageType !== 'Alert' && messageType !== 'Update') throw new Error('Unexpected CAP message type for ofanflod alert.');
    const identifier = capText(record, 'identifier');
    const sent = capTime(record, 'sent');
    const onset = capTime(record, 'onset');
    const expires = capTime(record, 'expires');
    const severity = capText(record, 'severity');
    const title = localised(record, 'headline');
    if (!identifier || sent === null || onset === null || expires === null || !severity || (!title.is && !title.en) || onset >= expires) {
      throw new Error(INCOMPLETE);
    }
    if (expires <= nowMs) continue;

    const polygons = parseCapPolygons(record.polygon);
    const areaPolygon = polygons.length === 1 ? polygons[0]! : [];
    const areas: { is?: OfanflodArea; en?: OfanflodArea } = {};
    const nameIs = areaNames(record.geocode_is)[0];
    const nameEn = areaNames(record.geocode_en)[0];
    if (nameIs) areas.is = { name: nameIs, polygon: areaPolygon };
    if (nameEn) areas.en = { name: nameEn, polygon: areaPolygon };
    entries.push({
      // One flattened record per alert and area: the area keeps records of one alert apart.
      key: `${identifier}\u0000${capText(record, 'area_id') ?? ''}`,
      timing: onset <= nowMs ? 'current' : 'upcoming',
      polygons,
      notice: {
        identifier, sent: new Date(sent), messageType, references: topReference(record.references), kind, severity,
        color: officialColor(record), onset: new Date(onset), expires: new Date(expires), title,
        description: localised(record, 'description'), areas,
      },
    });
  }
  const latest = new Map<string, OfanflodEntry & { key: string }>();
  for (const entry of entries) {
    if (superseded.has(entry.notice.identifier)) continue;
    const held = latest.get(entry.key);
    if (!held || entry.notice.sent.getTime() > held.notice.sent.getTime()) latest.set(entry.key, entry);
  }
  const notices = [...latest.values()].map(({ key: _key, ...entry }) => entry);
  return { source: 'Veðurstofa Íslands', fetchedAt: new Date(nowMs), notices };
}
