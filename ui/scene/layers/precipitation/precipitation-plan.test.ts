import { describe, expect, it } from 'vitest';
import { flakeCap, planPrecipitation, rainMotion, SNOW_FLAKES, type PrecipitationInputs, type PrecipitationKind } from './precipitation-plan';
import { snowFlake } from './snow-flakes';

function inputs(kind: PrecipitationKind, mode: string, rate: number, temperature: number, extra: Partial<PrecipitationInputs> = {}): PrecipitationInputs {
  return {
    previewRate: null,
    previewIntensity: null,
    sceneRate: rate,
    weatherRate: null,
    sceneTemperature: temperature,
    weatherTemperature: null,
    windSpeed: 0,
    windDirection: 0,
    sceneMode: mode,
    plan: mode === kind ? 'active' : 'inactive',
    otherPlan: mode !== 'none' && mode !== kind ? 'active' : 'inactive',
    sceneTransition: 'instant',
    providerMode: 'live',
    legacy: false,
    reducedMotion: false,
    ...extra,
  };
}

describe('precipitation plan', () => {
  it.each([
    // kind, scene mode, mm/h, °C, share, intensity
    ['rain', 'rain', 1, 3, 1, 'moderate'],
    ['rain', 'rain', 1, 0, 0.5, 'moderate'],
    ['snow', 'snow', 2, -3, 1, 'moderate'],
    ['snow', 'snow', 4, -3, 1, 'heavy'],
    ['rain', 'none', 2, 5, 1, 'off'],
    ['rain', 'rain', 0.05, 5, 1, 'off'],
    ['rain', 'rain', 0.2, 5, 1, 'light'],
    ['rain', 'rain', 3, 5, 1, 'heavy'],
  ] as const)('%s in %s mode, %f mm/h at %f °C: share %f, %s', (kind, mode, rate, temperature, share, intensity) => {
    const plan = planPrecipitation(kind, inputs(kind, mode, rate, temperature));
    expect(plan.share).toBeCloseTo(share, 6);
    expect(plan.intensity).toBe(intensity);
  });

  // Rain at −2 °C or colder would vanish from a rain plan; it falls as snow instead.
  it.each([
    ['rain', -2, 'off', 'moderate'],
    ['rain', -3, 'off', 'moderate'],
    ['rain', 0, 'moderate', 'moderate'],
    ['snow', 2, 'moderate', 'off'],
    ['snow', 3, 'moderate', 'off'],
  ] as const)('%s mode at %f °C: rain %s, snow %s', (mode, temperature, rain, snow) => {
    expect(planPrecipitation('rain', inputs('rain', mode, 1, temperature)).intensity).toBe(rain);
    expect(planPrecipitation('snow', inputs('snow', mode, 1, temperature)).intensity).toBe(snow);
  });

  it('applies previews without the plan', () => {
    const rain = planPrecipitation('rain', inputs('rain', 'none', 0, -5, { previewRate: 5 }));
    expect(rain).toMatchObject({ share: 0, intensity: 'off', source: 'preview', transition: 'instant' });
    const snow = planPrecipitation('snow', inputs('snow', 'none', 0, 10, { previewIntensity: 'heavy' }));
    expect(snow).toMatchObject({ intensity: 'heavy', source: 'preview' });
  });

  it('crossfades from rain to snow only in the standard profile', () => {
    const cold = { sceneTransition: 'crossfade' };
    expect(planPrecipitation('rain', inputs('rain', 'snow', 2, -4, cold)).transition).toBe('crossfade-out');
    expect(planPrecipitation('snow', inputs('snow', 'snow', 2, -4, cold)).transition).toBe('crossfade-in');
    expect(planPrecipitation('snow', inputs('snow', 'snow', 2, -4, { ...cold, legacy: true })).transition).toBe('instant');
    expect(planPrecipitation('snow', inputs('snow', 'snow', 2, -4, { ...cold, reducedMotion: true })).transition).toBe('instant');
    // Sleet keeps its rain share on screen instead of fading it out.
    expect(planPrecipitation('rain', inputs('rain', 'snow', 2, 0, cold))).toMatchObject({ transition: 'instant', intensity: 'moderate' });
  });

  it('caps the flakes by profile', () => {
    expect(Math.min(SNOW_FLAKES.heavy, flakeCap('heavy', false))).toBe(760);
    expect(Math.min(SNOW_FLAKES.heavy, flakeCap('heavy', true))).toBe(56);
    expect(Math.min(SNOW_FLAKES.moderate, flakeCap('moderate', true))).toBe(56);
    expect(Math.min(SNOW_FLAKES.moderate, flakeCap('moderate', false))).toBe(280);
  });

  it('slants and speeds the streaks with the wind', () => {
    const calm = rainMotion(0, 0);
    expect(calm.angles[0]).toBeCloseTo(106, 6);
    expect(calm.nearSeconds).toBeCloseTo(1.2, 6);
    const gale = rainMotion(20, 90);
    expect(gale.angles[0]).toBeCloseTo(120, 6);
    expect(gale.farSeconds).toBeCloseTo(1.42 / 1.65, 6);
  });
});

describe('snow flakes', () => {
  it('derives flake 1 from its index', () => {
    expect(snowFlake(1)).toEqual({
      depth: 3,
      properties: {
        '--snow-x': '84%', '--snow-y': '54%', '--snow-size': '5.6px', '--snow-wind-scale': '0.58',
        '--snow-duration': '12.2s', '--snow-delay': '-2.9s', '--snow-sway': '24px', '--snow-flake-opacity': '0.90',
      },
    });
  });
});
