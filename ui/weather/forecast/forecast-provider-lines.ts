// Which services supplied the forecast, as the panel's header says it.
import { failureText } from '../../core/i18n';

export type ForecastQuality = 'primary' | 'mixed' | 'fallback';
export type ImoHealth = 'healthy' | 'fallback' | 'error';

/** Which services answered for a forecast, and how IMO fared. */
export interface ForecastSources {
  hourlyProviderId: string;
  dailyProviderId: string;
  usedFallback: boolean;
  imoHealth: ImoHealth;
  imoResponseTimeMilliseconds: number | null;
  fallbackReason: string | null;
}

export interface ProviderLineInput extends ForecastSources {
  station: { id: string; name: string } | null;
}

export interface ProviderLines {
  primary: string;
  detail: string;
  /** For whoever wants diagnostics (the response time): the detail line's tooltip; "" for none. */
  diagnostics?: string;
}

const isImo = (id: string): boolean => id.startsWith('imo');
const isOpenMeteo = (id: string): boolean => id.startsWith('open-meteo');

export function forecastQuality(hourlyProviderId: string, dailyProviderId: string, usedFallback: boolean): ForecastQuality {
  if (usedFallback || (isOpenMeteo(hourlyProviderId) && isOpenMeteo(dailyProviderId))) return 'fallback';
  if (isImo(hourlyProviderId) && isOpenMeteo(dailyProviderId)) return 'mixed';
  if (isImo(hourlyProviderId) && isImo(dailyProviderId)) return 'primary';
  return 'mixed';
}

/** The primary and detail lines; `t` looks up a localisation key. */
export function providerLines(input: ProviderLineInput, t: (key: string) => string): ProviderLines {
  const { hourlyProviderId: hourly, dailyProviderId: daily } = input;
  let lines: ProviderLines;
  if (input.usedFallback || (isOpenMeteo(hourly) && isOpenMeteo(daily))) {
    lines = { primary: t('forecast.provider.openMeteoFallback'), detail: t('forecast.provider.imoUnavailable') };
  } else if (isImo(hourly) && isOpenMeteo(daily)) {
    lines = { primary: 'Veðurstofa Íslands', detail: t('forecast.provider.hourlyOpenMeteo') };
  } else if (isImo(hourly) && isImo(daily)) {
    lines = { primary: 'Veðurstofa Íslands', detail: t('forecast.provider.imoFull') };
  } else {
    lines = { primary: t('forecast.provider.weatherData'), detail: `${hourly} · ${daily}` };
  }

  if (input.imoHealth === 'healthy' && input.station) {
    const ms = input.imoResponseTimeMilliseconds ?? 0;
    const station = t('forecast.provider.station');
    lines.detail = `${station.charAt(0).toLocaleUpperCase()}${station.slice(1)} ${input.station.name} (${input.station.id})`;
    lines.diagnostics = `${t('forecast.provider.imoResponded')} ${ms} ms`;
  } else if (input.fallbackReason) {
    // Said in our words: the reason is an English provider message.
    lines.detail = `${t('forecast.provider.imoFailed')} · ${failureText(input.fallbackReason, t)}`;
  }
  return lines;
}
