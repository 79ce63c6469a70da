/** Listeners a controller adds and removes as one group. */
export class ListenerGroup {
  private readonly removers: (() => void)[] = [];

  add(target: EventTarget, type: string, listener: (event: Event) => void): void {
    target.addEventListener(type, listener);
    this.removers.push(() => target.removeEventListener(type, listener));
  }

  removeAll(): void {
    for (const remove of this.removers.splice(0)) remove();
  }
}
