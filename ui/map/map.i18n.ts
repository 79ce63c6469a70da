// Texts every map shares: the loading line, the unavailable state with its
// reasons, the note shown when the keyed style fell back to the offline base.
export const mapMessages = {
  is: {
    'map.loading': 'Hleð korti…',
    'map.close': 'Loka korti',
    'map.unavailable.title': 'Kort ekki tiltækt',
    'map.unavailable.webgl': 'Þessi gluggi getur ekki teiknað kort (WebGL 2 er ekki tiltækt).',
    'map.unavailable.library': 'Ekki tókst að hlaða kortasafninu.',
    'map.unavailable.style': 'Ekki tókst að hlaða kortastílnum.',
    'map.unavailable.render': 'Kortið hætti að teiknast.',
    'map.offline.note': 'Kortaþjónustan svaraði ekki; sýnt er innbyggt grunnkort án nettengingar.',
    'map.offline.attribution': 'Grunnkort: Natural Earth (almenningseign)',
  },
  en: {
    'map.loading': 'Loading map…',
    'map.close': 'Close map',
    'map.unavailable.title': 'Map unavailable',
    'map.unavailable.webgl': 'This window cannot draw maps (WebGL 2 is not available).',
    'map.unavailable.library': 'The map library could not be loaded.',
    'map.unavailable.style': 'The map style could not be loaded.',
    'map.unavailable.render': 'The map stopped drawing.',
    'map.offline.note': 'The map service did not answer; showing the built-in offline base map.',
    'map.offline.attribution': 'Base map: Natural Earth (public domain)',
  },
} as const;

export type MapMessageKey = keyof typeof mapMessages.is;
