// Held by the boot while it settles the graphics profile. Cards started
// meanwhile mount and draw their kept answers at once, but their requests wait
// for the gate, so network work does not crowd the scene's first frames and
// its motion probe.
export class RequestGate {
  private opened: Promise<void> | null = null;
  private release: (() => void) | null = null;

  get held(): boolean {
    return this.release !== null;
  }

  hold(): void {
    if (this.release) return;
    this.opened = new Promise<void>((resolve) => { this.release = resolve; });
  }

  open(): void {
    const release = this.release;
    this.release = null;
    this.opened = null;
    release?.();
  }

  /** Settles at once when the gate is open. */
  whenOpen(): Promise<void> {
    return this.opened ?? Promise.resolve();
  }
}

export const bootRequestGate = new RequestGate();
