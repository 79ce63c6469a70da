import type { CurrentWeatherProvider, WeatherSnapshot } from '../model';

export const MOCK_PROVIDER_ID = 'mock';

/** The built-in last resort: one fixed Reykjavík record for any location. */
export class MockWeatherProvider implements CurrentWeatherProvider {
  readonly id = MOCK_PROVIDER_ID;
  readonly name = 'Frelka Mock Weather';

  async getCurrentWeather(): Promise<WeatherSnapshot> {
    return {
      providerId: this.id,
      observedAt: new Date('2026-02-15T08:30:00.000Z'),
      location: { id: 'reykjavik-mock', name: 'Reykjavík', latitude: 64.1466, longitude: -21.9426, elevationMeters: 20 },
      condition: 'partly-cloudy',
      temperatureCelsius: 6,
      dewPointCelsius: 4.5,
      humidity: 0.88,
      cloudCover: 0.62,
      precipitationIntensity: 0,
      windSpeedMetersPerSecond: 4.2,
      windDirectionDegrees: 145,
      visibilityMeters: 12000,
    };
  }
}
