// The stacking order as code knows it: the same names and numbers as the
// custom properties of ui/styles/stacking.css (a test keeps them equal).

export const STACKING = {
  // Inside the master scene, above the artwork and its veil. Equal numbers
  // paint in mounting order.
  'lighting-phase': 2,
  clouds: 2,
  atmosphere: 3,
  'weather-fog': 3,
  aurora: 4,
  rain: 6,
  snow: 7,
  // Inside the scene element.
  'master-scene': 20,
  'valley-fog': 40,
  horizon: 80,
  'solar-shading': 120,
  'scene-overlay': 150,
  'scene-content': 200,
  'developer-panel': 260,
  'clear-frame': 300,
  'clear-settings': 310,
  // Inside a card, and over the whole page.
  'location-popover': 40,
  'module-controls': 1,
  'route-map': 10000,
  'earthquake-map': 10020,
  'map-surface': 10020,
  'map-check': 10010,
} as const;

export type StackingLevel = keyof typeof STACKING;

/** `var(--z-<level>)`, for an element whose stacking is set from code. */
export function stackingVar(level: StackingLevel): string {
  return `var(--z-${level})`;
}
