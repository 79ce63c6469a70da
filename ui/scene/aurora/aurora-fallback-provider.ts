// What the card shows when the live sources fail: that the outlook is
// unavailable. It never makes up a score, a K index or a night to come.
import type { AuroraProvider, AuroraSnapshot } from './aurora-types';

export class AuroraFallbackProvider implements AuroraProvider {
  readonly id = 'aurora-deterministic';

  constructor(private readonly now: () => Date = () => new Date()) {}

  async getAurora(): Promise<AuroraSnapshot> {
    return {
      providerId: 'aurora-deterministic',
      generatedAt: this.now(),
      kpIndex: null,
      score: null,
      outlook: null,
      bestWindow: null,
      cloudCover: null,
      darkness: null,
      timeline: [],
    };
  }
}
