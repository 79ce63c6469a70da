// A tolerant element scanner for the IMO forecast XML. The body is not parsed as
// a document, so a truncated or ill-formed answer still yields what it holds.

export interface ScannedElement {
  /** Raw content between the opening and closing tag; "" for a self-closing tag. */
  readonly content: string;
  /** The opening tag as written, attributes included. */
  readonly tag: string;
}

const openingPatterns = new Map<string, RegExp>();
const closingPatterns = new Map<string, RegExp>();

function escapeName(name: string): string {
  return name.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

function openingPattern(name: string): RegExp {
  let pattern = openingPatterns.get(name);
  if (!pattern) {
    // "<X>", "<X attr…>", "<X/>" and "<X />"; "<XY>" is another element.
    pattern = new RegExp(`<${escapeName(name)}(?:\\s[^>]*)?/?>`, 'gi');
    openingPatterns.set(name, pattern);
  }
  return pattern;
}

function closingPattern(name: string): RegExp {
  let pattern = closingPatterns.get(name);
  if (!pattern) {
    pattern = new RegExp(`</${escapeName(name)}\\s*>`, 'gi');
    closingPatterns.set(name, pattern);
  }
  return pattern;
}

/**
 * Every element named `name` in `text`, in document order. An element's content
 * runs to the first following closing tag, so same-named elements never nest.
 * A self-closing tag is an empty element and does not reach into what follows.
 */
export function scanElements(text: string, name: string, limit = Infinity): ScannedElement[] {
  const opening = openingPattern(name);
  const closing = closingPattern(name);
  const found: ScannedElement[] = [];
  opening.lastIndex = 0;
  while (found.length < limit) {
    const open = opening.exec(text);
    if (!open) break;
    const tagEnd = open.index + open[0].length;
    if (open[0].endsWith('/>')) {
      found.push({ content: '', tag: open[0] });
      opening.lastIndex = tagEnd;
      continue;
    }
    closing.lastIndex = tagEnd;
    const close = closing.exec(text);
    // No closing tag after this point means none for any later opening either.
    if (!close) break;
    found.push({ content: text.slice(tagEnd, close.index), tag: open[0] });
    opening.lastIndex = close.index + close[0].length;
  }
  return found;
}

export function firstElement(text: string, name: string): ScannedElement | null {
  return scanElements(text, name, 1)[0] ?? null;
}

/** An attribute of an opening tag, entities decoded; null when absent. */
export function attributeOf(element: ScannedElement, name: string): string | null {
  const match = new RegExp(`\\s${escapeName(name)}\\s*=\\s*(?:"([^"]*)"|'([^']*)')`, 'i').exec(element.tag);
  return match ? decodeEntities(match[1] ?? match[2] ?? '') : null;
}

const CDATA = /<!\[CDATA\[([\s\S]*?)\]\]>/g;

function decodeEntities(text: string): string {
  return text
    .replace(/&lt;/g, '<')
    .replace(/&gt;/g, '>')
    .replace(/&quot;/g, '"')
    .replace(/&apos;/g, "'")
    .replace(/&amp;/g, '&');
}

/** Element text: CDATA sections kept verbatim, entities decoded elsewhere, trimmed. */
export function contentText(content: string): string {
  let result = '';
  let last = 0;
  CDATA.lastIndex = 0;
  for (let match = CDATA.exec(content); match; match = CDATA.exec(content)) {
    result += decodeEntities(content.slice(last, match.index)) + match[1];
    last = match.index + match[0].length;
  }
  result += decodeEntities(content.slice(last));
  return result.trim();
}

/** Text of the first element `name`, or null when absent or empty. */
export function elementText(text: string, name: string): string | null {
  const element = firstElement(text, name);
  if (!element) return null;
  const value = contentText(element.content);
  return value === '' ? null : value;
}

const DECIMAL = /^[+-]?(?:\d+(?:\.\d*)?|\.\d+)(?:[eE][+-]?\d+)?$/;

/** A number from element text: "-" and anything not wholly numeric are missing. */
export function readNumber(text: string | null): number | null {
  if (text === null || text === '-') return null;
  const normalised = text.replace(',', '.');
  if (!DECIMAL.test(normalised)) return null;
  const value = Number(normalised);
  return Number.isFinite(value) ? value : null;
}

/** A percentage above 1, else already a fraction; clamped to 0..1. */
export function readFraction(text: string | null): number | null {
  const value = readNumber(text);
  if (value === null) return null;
  const fraction = value > 1 ? value / 100 : value;
  return Math.min(1, Math.max(0, fraction));
}

const LEADING_DECIMAL = /^[+-]?(?:\d+(?:\.\d*)?|\.\d+)/;

/**
 * Visibility in metres. The service publishes V in kilometres, so a bare
 * number is kilometres; an explicit metre unit ("800 m") is honoured.
 */
export function readVisibilityMeters(text: string | null): number | null {
  if (text === null) return null;
  const lowered = text.toLowerCase().replace(',', '.');
  const match = LEADING_DECIMAL.exec(lowered);
  if (!match) return null;
  const value = Number(match[0]);
  if (!Number.isFinite(value)) return null;
  const unit = lowered.slice(match[0].length).trim();
  const inMetres = unit.startsWith('m') && !unit.startsWith('mi');
  return Math.max(0, inMetres ? value : value * 1000);
}
