// A simulation shows the aurora at a fixed score; the score the aurora card
// had published is kept aside and put back when the simulation ends.

// On the outlook's 0–100 scale: a good chance, so a simulated night shows the
// ribbons (at intensity 0.6).
export const SIMULATION_AURORA_SCORE = '70';

export class SimulationAuroraScore {
  private saved: string | null = null;

  constructor(private readonly scene: HTMLElement) {}

  borrow(): void {
    this.saved = this.scene.getAttribute('data-aurora-score');
    this.scene.setAttribute('data-aurora-score', SIMULATION_AURORA_SCORE);
  }

  /** Writes back the kept score, or removes the attribute when there was none. */
  giveBack(): void {
    if (this.saved === null) this.scene.removeAttribute('data-aurora-score');
    else this.scene.setAttribute('data-aurora-score', this.saved);
    this.saved = null;
  }
}
