export {
  DEFAULT_LAST_KNOWN_POLICY, LAST_KNOWN_KEY_PREFIX, LAST_KNOWN_POLICIES, LastKnownStore, lastKnownPolicy,
  lastKnownText, lastUpdatedText, MAX_PLACES_PER_SOURCE, MAX_RECORD_CHARS, type LastKnown, type LastKnownPolicy,
} from './last-known';
export { clearLastKnownNote, showLastKnownNote } from './last-known-note';
