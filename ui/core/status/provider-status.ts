// What a card says about where its data came from. Shared by the cards that
// name a live source and a fallback; the labels are Icelandic and cards show
// their own localised texts where they have keys.

export type ProviderQuality = 'primary' | 'mixed' | 'fallback';

export interface ProviderStatus {
  quality: ProviderQuality;
  primaryLabel: string;
  detail: string;
  /** The data's own time. */
  updatedAt: Date | null;
  healthy: boolean;
}

export interface ProviderStatusInput {
  source: string;
  providerId: string;
  usedFallback: boolean;
  updatedAt: Date | null;
}

export function buildProviderStatus(input: ProviderStatusInput): ProviderStatus {
  const { source, providerId, usedFallback, updatedAt } = input;
  const status = (quality: ProviderQuality, primaryLabel: string, detail: string): ProviderStatus => ({
    quality, primaryLabel, detail, updatedAt, healthy: true,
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
