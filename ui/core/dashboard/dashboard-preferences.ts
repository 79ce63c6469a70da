// Normalising and storing the dashboard layout. Anything read is repaired
// into a full permutation of the module ids; storage problems fall back to
// the default and never throw.
import { readStored, writeStored } from '../config/local-storage';
import {
  isDashboardModuleId,
  LEGACY_DEFAULT_ORDERS,
  type DashboardModuleId,
  type DashboardPreferences,
} from './dashboard-modules';
import { isRecord } from '../helpers';

export const DASHBOARD_PREFERENCES_KEY = 'frelka.dashboard.preferences.v1';

function knownIds(value: unknown): DashboardModuleId[] {
  if (!Array.isArray(value)) return [];
  const ids: DashboardModuleId[] = [];
  for (const entry of value) if (isDashboardModuleId(entry) && !ids.includes(entry)) ids.push(entry);
  return ids;
}

const sameOrder = (a: readonly string[], b: readonly string[]): boolean =>
  a.length === b.length && a.every((id, index) => id === b[index]);

export interface NormalizeOptions {
  /**
   * Read a legacy default order as the default. Only for stored data: an order
   * the user arranges that happens to equal one of them is the user's own.
   */
  readonly legacyOrders?: boolean;
}

export function normalizeDashboardPreferences(
  input: unknown,
  defaults: DashboardPreferences,
  options: NormalizeOptions = {},
): DashboardPreferences {
  if (!isRecord(input)) return { ...defaults, order: [...defaults.order], hidden: [...defaults.hidden], collapsed: [...defaults.collapsed] };
  let order = knownIds(input.order);
  if (options.legacyOrders && LEGACY_DEFAULT_ORDERS.some((legacy) => sameOrder(order, legacy))) order = [...defaults.order];
  for (const id of defaults.order) if (!order.includes(id)) order.push(id);
  return { version: 1, order, hidden: knownIds(input.hidden), collapsed: knownIds(input.collapsed) };
}

export class DashboardPreferencesStore {
  constructor(private readonly defaults: DashboardPreferences, private readonly key = DASHBOARD_PREFERENCES_KEY) {}

  load(): DashboardPreferences {
    const text = readStored(this.key);
    let parsed: unknown = null;
    if (text !== null) {
      try {
        parsed = JSON.parse(text);
      } catch {
        parsed = null;
      }
    }
    return normalizeDashboardPreferences(parsed, this.defaults, { legacyOrders: true });
  }

  save(preferences: DashboardPreferences): void {
    const normal = normalizeDashboardPreferences(preferences, this.defaults);
    writeStored(this.key, JSON.stringify({ version: 1, order: normal.order, hidden: normal.hidden, collapsed: normal.collapsed }));
  }
}
