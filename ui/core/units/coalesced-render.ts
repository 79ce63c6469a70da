/** Collapses every trigger of one task into a single render in the next microtask. */
export class CoalescedRender {
  private scheduled = false;
  private active = true;

  constructor(private readonly render: () => void) {}

  request(): void {
    if (this.scheduled || !this.active) return;
    this.scheduled = true;
    queueMicrotask(() => {
      this.scheduled = false;
      if (this.active) this.render();
    });
  }

  cancel(): void {
    this.active = false;
  }

  resume(): void {
    this.active = true;
  }
}
