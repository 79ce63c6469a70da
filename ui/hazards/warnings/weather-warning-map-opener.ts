// Preparing the warning map on request: a fresh strict reading of the feed,
// then the geometry and the dialog, each loaded on first use. Only the newest
// preparation may open a dialog or report a problem.
import type { Language } from '../../core/i18n/types';
import type { WarningMapProblem } from './weather-alert-texts';

export interface WarningMapDialog {
  destroy(): void;
}

export interface WarningMapSteps {
  /** Fetches and strictly parses the feed; resolves to the parse result and its warning count. */
  fetchWarnings(signal: AbortSignal): Promise<{ result: unknown; count: number }>;
  /** How many drawable polygons the warnings have. */
  countFeatures(result: unknown): Promise<number>;
  /** Starts loading the dialog and the map library while the feed is fetched; failures surface later. */
  preload?(): void;
  /** Opens the dialog; rejects when the map cannot be shown. */
  openDialog(result: unknown, language: Language, restoreFocusTo: HTMLElement): Promise<WarningMapDialog>;
}

export interface WarningMapReport {
  setBusy(flag: boolean): void;
  setProblem(problem: WarningMapProblem | null): void;
}

export class WeatherWarningMapOpener {
  private request = 0;
  private preparing = false;
  private abort: AbortController | null = null;
  private dialog: WarningMapDialog | null = null;

  constructor(private readonly steps: WarningMapSteps, private readonly report: WarningMapReport) {}

  get isPreparing(): boolean {
    return this.preparing;
  }

  /** `stillWanted` is asked after every wait (the scene may have left live mode). */
  async open(language: Language, trigger: HTMLElement, stillWanted: () => boolean): Promise<void> {
    if (this.preparing) return;
    this.close();
    const request = ++this.request;
    const current = () => request === this.request && stillWanted();
    const abort = new AbortController();
    this.abort = abort;
    this.preparing = true;
    this.report.setProblem(null);
    this.report.setBusy(true);
    this.steps.preload?.();
    try {
      const { result, count } = await this.steps.fetchWarnings(abort.signal);
      if (!current()) return;
      if (count === 0) {
        this.report.setProblem('noWarnings');
        return;
      }
      const features = await this.steps.countFeatures(result);
      if (!current()) return;
      if (features === 0) {
        this.report.setProblem('noGeometry');
        return;
      }
      const dialog = await this.steps.openDialog(result, language, trigger);
      if (!current()) {
        dialog.destroy();
        return;
      }
      this.dialog = dialog;
    } catch {
      if (request === this.request) this.report.setProblem('unavailable');
    } finally {
      if (request === this.request) {
        this.preparing = false;
        this.abort = null;
        this.report.setBusy(false);
      }
    }
  }

  /** Closes the dialog and makes any preparation stale. */
  close(): void {
    this.request += 1;
    this.abort?.abort();
    this.abort = null;
    if (this.preparing) {
      this.preparing = false;
      this.report.setBusy(false);
    }
    this.dialog?.destroy();
    this.dialog = null;
  }
}
