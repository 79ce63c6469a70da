// Where a card's data came from, in one record shared by the cards that show
// a provider line. The labels are Icelandic; cards show localised texts.

export type ProviderQuality = 'primary' | 'mixed' | 'fallback';

export interface ProviderStatus {
  quality: ProviderQuality;
  primaryLabel: string;
  detail: string;
  /** The data's time. */
  updatedAt: Date | null;
  healthy: true;
}

export interface ProviderStatusInput {
  source: string;
  providerId: string;
  usedFallback: boolean;
  updatedAt: Date | null;
}

export function buildProviderStatus({ source, providerId, usedFallback, updatedAt }: ProviderStatusInput): ProviderStatus {
  const status = (quality: ProviderQuality, primaryLabel: string, detail: string): ProviderStatus => ({
    quality,
    primaryLabel,
    detail,
    updatedAt,
    healthy: true,
  });
  if (source === 'air-quality' && providerId === 'ust-air-quality') {
    return status('primary', 'Umhverfis- og orkustofnun', 'Næsta íslenska loftgæðastöð');
  }
  if (source === 'air-quality' && providerId.startsWith('open-meteo')) {
    return status('fallback', 'Open-Meteo · varaleið', 'Íslenska loftgæðaveitan svaraði ekki');
  }
  if (usedFallback || providerId.startsWith('deterministic')) {
    return status('fallback', 'Varagögn', 'Lifandi gagnaveita svaraði ekki');
  }
  if (source === 'weather-alerts') return status('primary', 'Veðurstofa Íslands', 'CAP veðurviðvaranir');
  if (source === 'aurora') return status('mixed', 'NOAA + Open-Meteo', 'KP-spá · skýjahula · myrkur');
  return status('fallback', 'Varagögn', providerId);
}
