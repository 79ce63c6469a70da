// Reordering modules with a pointer. The module under the pointer is found
// from the pointer's coordinates (the handle holds the pointer capture, so the
// event's target is always the handle).

export type DropPosition = 'before' | 'after';

/** Where a drop on `box` at (x, y) goes: a middle third reads left/right, else up/down. */
export function dropPositionFor(box: { left: number; top: number; width: number; height: number }, x: number, y: number): DropPosition {
  const middleY = box.top + box.height / 2;
  if (Math.abs(y - middleY) < box.height / 3) return x > box.left + box.width / 2 ? 'after' : 'before';
  return y > middleY ? 'after' : 'before';
}

export class DashboardDrag {
  private pointerId: number | null = null;
  private dragged: HTMLElement | null = null;
  private target: HTMLElement | null = null;
  private position: DropPosition = 'before';

  constructor(private readonly container: HTMLElement, private readonly onDrop: () => void) {}

  get active(): boolean {
    return this.dragged !== null;
  }

  down(event: PointerEvent): void {
    if (!event.isPrimary || event.button !== 0) return;
    const handle = (event.target as Element | null)?.closest?.<HTMLElement>('[data-dashboard-drag-handle]');
    const module = handle?.closest<HTMLElement>('[data-dashboard-module]');
    if (!handle || !module || module.parentElement !== this.container) return;
    event.preventDefault();
    this.clear();
    this.pointerId = event.pointerId;
    this.dragged = module;
    module.dataset.dashboardDragging = 'true';
    this.container.dataset.dragActive = 'true';
    try {
      handle.setPointerCapture(event.pointerId);
    } catch {
      // A pointer that is already gone cannot be captured; the drag still ends on its up or cancel.
    }
  }

  move(event: PointerEvent): void {
    if (!this.dragged || event.pointerId !== this.pointerId) return;
    event.preventDefault();
    const hit = this.container.ownerDocument.elementFromPoint(event.clientX, event.clientY);
    const module = hit?.closest<HTMLElement>('[data-dashboard-module]') ?? null;
    if (!module || module === this.dragged || module.parentElement !== this.container) {
      this.mark(null);
      return;
    }
    this.position = dropPositionFor(module.getBoundingClientRect(), event.clientX, event.clientY);
    this.mark(module);
  }

  up(event: PointerEvent): void {
    if (!this.dragged || event.pointerId !== this.pointerId) return;
    event.preventDefault();
    const { dragged, target, position } = this;
    this.clear();
    if (target && target !== dragged) {
      this.container.insertBefore(dragged, position === 'after' ? target.nextSibling : target);
      this.onDrop();
    }
  }

  cancel(event: PointerEvent): void {
    if (event.pointerId === this.pointerId) this.clear();
  }

  clear(): void {
    if (this.dragged) delete this.dragged.dataset.dashboardDragging;
    this.mark(null);
    this.dragged = null;
    this.pointerId = null;
    delete this.container.dataset.dragActive;
  }

  private mark(target: HTMLElement | null): void {
    if (this.target && this.target !== target) delete this.target.dataset.dashboardDropPosition;
    this.target = target;
    if (target) target.dataset.dashboardDropPosition = this.position;
  }
}
