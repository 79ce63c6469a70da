// Texts of the landslide and avalanche sections and their map, by language.
import type { Language } from '../../core/i18n/types';

export const OFANFLOD_TEXTS = {
  is: {
    heading: 'Ofanflóðaviðvaranir',
    subtitle: 'Skriðu- og snjóflóðaviðvaranir frá Veðurstofu Íslands',
    notAvalanches: 'Svæðisbundnar snjóflóðaspár (hættustig 1–5) birtast í sérstökum kafla. Þær lýsa ekki sjálfkrafa hættu í byggð. CAP-snjóflóðaviðvaranir eru ekki enn staðfestar með raunverulegu útgefnu skeyti; skoðið einnig opinberar upplýsingar Veðurstofunnar.',
    loading: 'Sæki ofanflóðaviðvaranir…',
    error: 'Ekki tókst að staðfesta núverandi ofanflóðaviðvaranir. Þetta þýðir ekki að engin hætta sé til staðar.',
    empty: 'Engar gildandi eða væntanlegar CAP-skriðu- eða snjóflóðaviðvaranir fundust í núverandi straumi. Það staðfestir ekki að engin snjóflóðahætta sé til staðar.',
    current: 'Gildandi',
    upcoming: 'Væntanleg',
    yellow: 'Gul viðvörun',
    orange: 'Appelsínugul viðvörun',
    red: 'Rauð viðvörun',
    green: 'Græn',
    unknown: 'Litur ótilgreindur',
    period: 'Gildistími',
    areaUnknown: 'Ótilgreint svæði',
    landslide: 'Skriðuviðvörun',
    avalanche: 'Snjóflóðaviðvörun',
    showMap: 'Sýna viðvörunarsvæði á korti',
    noGeometry: 'Svæðishnit vantar; kort er ekki tiltækt.',
    mapError: 'Ekki tókst að opna kortið. Viðvörunin er áfram sýnileg hér.',
    source: 'Veðurstofa Íslands',
    updated: 'Uppfært',
    fetched: 'Síðast sótt',
  },
  en: {
    heading: 'Landslide and avalanche warnings',
    subtitle: 'Official landslide and avalanche warnings from the Icelandic Meteorological Office',
    notAvalanches: "Regional avalanche forecasts (danger levels 1–5) appear separately and do not establish danger in populated areas. CAP avalanche notices are not yet verified against a real issued message; also check IMO's official avalanche information.",
    loading: 'Fetching landslide and avalanche warnings…',
    error: 'Current landslide and avalanche warning status could not be verified. Do not interpret this as no danger.',
    empty: 'No current or upcoming CAP landslide or avalanche notices were found in the active feed. This does not establish that avalanche conditions are safe.',
    current: 'Current',
    upcoming: 'Upcoming',
    yellow: 'Yellow warning',
    orange: 'Orange warning',
    red: 'Red warning',
    green: 'Green',
    unknown: 'Official colour unavailable',
    period: 'Validity',
    areaUnknown: 'Area unspecified',
    landslide: 'Landslide warning',
    avalanche: 'Avalanche warning',
    showMap: 'Show warning area on map',
    noGeometry: 'Official coordinates unavailable; map cannot be shown.',
    mapError: 'The map could not be opened. The warning remains available here.',
    source: 'Icelandic Meteorological Office',
    updated: 'Updated',
    fetched: 'Last fetched',
  },
} as const satisfies Record<Language, Record<string, string>>;

export const REGIONAL_TEXTS = {
  is: {
    heading: 'Svæðisbundnar snjóflóðaspár',
    loading: 'Sæki snjóflóðaspár…',
    note: 'Hættustig 1–5 fyrir fjalllendi. Þetta eru ekki viðvaranir um snjóflóðahættu í byggð eða almennar veðurviðvaranir.',
    unavailable: 'Ekki tókst að staðfesta gildandi spá. Það þýðir ekki að engin snjóflóðahætta sé til staðar.',
    noForecast: 'Engin gildandi spá fyrir þetta tímabil. Það staðfestir ekki að aðstæður séu öruggar.',
    issued: 'Útgefið',
    validity: 'Gildistími',
    checked: 'Síðast athugað',
    source: 'Veðurstofa Íslands — opinberar snjóflóðaupplýsingar',
    retrieved: 'Sótt frá Veðurstofu Íslands',
    levels: ['Lítil hætta', 'Nokkur hætta', 'Töluverð hætta', 'Mikil hætta', 'Mjög mikil hætta'],
  },
  en: {
    heading: 'Regional avalanche danger forecasts',
    loading: 'Fetching avalanche forecasts…',
    note: 'Danger levels 1–5 for mountain terrain. These are separate from avalanche warnings for populated areas and general weather warnings.',
    unavailable: 'A valid forecast could not be verified. This does not mean there is no avalanche danger.',
    noForecast: 'No valid forecast for this period. This does not establish safe conditions.',
    issued: 'Issued',
    validity: 'Validity',
    checked: 'Last checked',
    source: 'Icelandic Meteorological Office — official avalanche information',
    retrieved: 'Downloaded from IMO',
    levels: ['Low', 'Moderate', 'Considerable', 'High', 'Very high'],
  },
} as const;

export const OFANFLOD_MAP_TEXTS = {
  is: {
    heading: 'Viðvörunarsvæði á korti',
    close: 'Loka korti',
    demo: 'SÝNIDÆMI – ekki núverandi viðvörun',
    explanatory: 'Opinbert viðvörunarsvæði; ekki nákvæm staðsetning atburðar eða staðfest vegalokun.',
    loading: 'Hleð korti…',
    error: 'Ekki tókst að hlaða kortinu. Viðvörunin er áfram sýnileg á fyrri síðu.',
  },
  en: {
    heading: 'Warning area on map',
    close: 'Close map',
    demo: 'EXAMPLE – not a current warning',
    explanatory: 'Official warning region; not the exact location of an event or a confirmed road closure.',
    loading: 'Loading map…',
    error: 'The map could not be loaded. The warning remains available on the previous page.',
  },
} as const;

/** The avalanche information pages the source links open. */
export const AVALANCHE_INFO_URL: Record<Language, string> = {
  is: 'https://www.vedur.is/snjoflod/',
  en: 'https://www.vedur.is/snjoflod/en/',
};

export type OfanflodLevel = 'yellow' | 'orange' | 'red' | 'green' | 'unknown';

/** The notice's colour lower-cased when it is one of the four, else "unknown". */
export function ofanflodLevel(color: string | null): OfanflodLevel {
  const lower = color?.trim().toLowerCase();
  return lower === 'yellow' || lower === 'orange' || lower === 'red' || lower === 'green' ? lower : 'unknown';
}

/** Text in the language, else Icelandic, else English. */
export function inLanguage(text: { is?: string; en?: string } | undefined, language: Language): string | undefined {
  if (!text) return undefined;
  return (language === 'en' ? text.en : text.is) ?? text.is ?? text.en;
}
