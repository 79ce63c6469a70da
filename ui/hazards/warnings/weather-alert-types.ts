// The records of the weather-warnings card.

/** "unknown": a warning whose severity and official colour are both unrecognised; never read as green. */
export type WeatherAlertLevel = 'green' | 'yellow' | 'orange' | 'red' | 'unknown';

export type WarningTiming = 'current' | 'upcoming' | 'unknown';

export interface WarningCounts {
  current: number;
  upcoming: number;
  unknown: number;
}

export interface WeatherAlertSnapshot {
  providerId: string;
  source: string;
  level: WeatherAlertLevel;
  title: string;
  description: string;
  locationName: string;
  validFrom: Date | null;
  validTo: Date | null;
  generatedAt: Date;
  warningCounts?: WarningCounts;
  highestWarningStatus?: WarningTiming;
}

export interface AlertLocation {
  latitude: number;
  longitude: number;
  id: string;
  name: string;
}

export const ICELAND_ALERT_LOCATION: AlertLocation = {
  latitude: 64.9631,
  longitude: -19.0208,
  id: 'iceland',
  name: 'Allt Ísland',
};

export const CAP_ALERTS_PROVIDER_ID = 'imo-cap-weather-alerts';
export const ALERTS_SOURCE = 'Veðurstofa Íslands';
export const ALL_ICELAND = 'Allt Ísland';
export const NO_WARNINGS_TITLE = 'Engar veðurviðvaranir á Íslandi';
export const NO_WARNINGS_DESCRIPTION = 'Engar virkar veðurviðvaranir fundust á landinu.';
export const DEFAULT_TITLE = 'Veðurviðvörun á Íslandi';
export const DEFAULT_DESCRIPTION = 'Skráðar veðurviðvaranir á Íslandi.';
