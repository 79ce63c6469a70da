// A busy warning feed for the benchmarks: 200 flattened CAP records, each with
// a closed 32-point polygon, shaped like the IMO's active feed.
import { HOUR_MS } from '../ui/core/time';

const capTime = (time: number): string => `${new Date(time).toISOString().slice(0, 19)}-00:00`;

function ring(latitude: number, longitude: number, points: number): string {
  const pairs: string[] = [];
  for (let i = 0; i < points; i += 1) {
    const angle = (i / points) * 2 * Math.PI;
    const radius = 0.25 + 0.08 * Math.sin(angle * 3);
    pairs.push(`${(latitude + radius * Math.sin(angle)).toFixed(4)},${(longitude + 2 * radius * Math.cos(angle)).toFixed(4)}`);
  }
  pairs.push(pairs[0]!);
  return pairs.join(' ');
}

export function benchFeed(now: number, count = 200): Array<Record<string, unknown>> {
  const severities = ['Moderate', 'Severe', 'Extreme', 'Moderate'];
  const colors = ['Yellow', 'Orange', 'Red', 'Yellow'];
  return Array.from({ length: count }, (_, i) => {
    const kind = i % 4;
    const upcoming = i % 3 === 0;
    const latitude = 63.6 + ((i * 37) % 100) / 40;
    const longitude = -23.5 + ((i * 53) % 100) / 10;
    return {
      identifier: `2.49.0.0.352.0.IS.bench.${Math.floor(i / 2)}`,
      area_id: String(i % 12),
      category: ['Met'],
      msgtype: i % 5 === 0 ? 'Update' : 'Alert',
      sent: capTime(now - 3 * HOUR_MS),
      onset: capTime(now + (upcoming ? 5 : -2) * HOUR_MS),
      expires: capTime(now + 18 * HOUR_MS),
      severity: severities[kind],
      certainty: 'Likely',
      urgency: upcoming ? 'Future' : 'Immediate',
      references: '',
      parameter: { Color: [colors[kind]] },
      event_is: ['Hvassviðri', 'Hríðarveður', 'Stormur', 'Úrkoma'][kind],
      event_en: ['Gale', 'Snowstorm', 'Storm', 'Rain'][kind],
      headline_is: `Viðvörun ${i}: svæði ${i % 12}`,
      headline_en: `Warning ${i}: region ${i % 12}`,
      description_is: 'Suðaustan 15-23 m/s og hviður yfir 30 m/s við fjöll.',
      description_en: 'Southeast 15-23 m/s with gusts above 30 m/s near mountains.',
      geocode_is: { Spásvæði: [`Spásvæði ${i % 12}`] },
      geocode_en: { 'Forecast region': [`Region ${i % 12}`] },
      polygon: ring(latitude, longitude, 32),
    };
  });
}
