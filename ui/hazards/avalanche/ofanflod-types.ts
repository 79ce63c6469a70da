// The records of the landslide and avalanche notices.
import type { CapPolygon } from '../cap';

export type OfanflodKind = 'avalanche' | 'landslide';
export type OfanflodTiming = 'current' | 'upcoming';

export interface LocalisedText {
  is?: string;
  en?: string;
}

export interface OfanflodReference {
  sender: string;
  identifier: string;
  sent: string;
}

export interface OfanflodArea {
  name: string;
  /** The notice's only polygon when it has exactly one, else empty. */
  polygon: CapPolygon;
}

export interface OfanflodNotice {
  identifier: string;
  sent: Date;
  messageType: 'Alert' | 'Update';
  references: OfanflodReference[];
  kind: OfanflodKind;
  severity: string;
  /** The first official colour as received ("Yellow"), or null. */
  color: string | null;
  onset: Date;
  expires: Date;
  title: LocalisedText;
  description: LocalisedText;
  areas: { is?: OfanflodArea; en?: OfanflodArea };
}

export interface OfanflodEntry {
  notice: OfanflodNotice;
  timing: OfanflodTiming;
  polygons: CapPolygon[];
}

export interface OfanflodSnapshot {
  source: string;
  fetchedAt: Date;
  notices: OfanflodEntry[];
}
