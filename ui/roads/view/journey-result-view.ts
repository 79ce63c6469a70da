// The journey's result below its heading: the assessment with its reasons, the
// verdict chips, the conditions notice and the checkpoint timeline. It keeps
// the last result and draws it again on every language or unit change.
import { localization, LANGUAGE_CHANGE_EVENT } from '../../core/i18n';
import { units, UNITS_CHANGE_EVENT } from '../../core/units';
import { ListenerGroup } from '../../core/helpers';
import type { JourneyResult } from '../journey/model';
import { assessmentTitle, reasonText } from './reason-text';
import { renderTimeline } from './timeline';
import { conditionsNotice, verdictChips, writeResultAttributes } from './verdicts';
import type { ViewContext } from './view-context';

export class JourneyResultView {
  readonly element: HTMLElement;
  private readonly assessment: HTMLElement;
  private readonly title: HTMLElement;
  private readonly reasons: HTMLElement;
  private readonly verdicts: HTMLElement;
  private readonly notice: HTMLElement;
  private readonly timeline: HTMLElement;
  private readonly listeners = new ListenerGroup();
  private result: JourneyResult | null = null;

  constructor(private readonly host: HTMLElement) {
    this.element = document.createElement('div');
    this.element.className = 'journey-result-view';
    this.element.hidden = true;

    this.assessment = document.createElement('section');
    this.assessment.className = 'journey-assessment';
    this.assessment.dataset.journeyAssessment = '';
    this.title = document.createElement('p');
    this.title.className = 'journey-assessment__title';
    this.title.dataset.journeyAssessmentTitle = '';
    this.reasons = document.createElement('ul');
    this.reasons.className = 'journey-assessment__reasons';
    this.reasons.dataset.journeyAssessmentReasons = '';
    this.assessment.append(this.title, this.reasons);

    this.verdicts = document.createElement('div');
    this.verdicts.className = 'journey-verdicts';
    this.notice = document.createElement('p');
    this.notice.className = 'journey-conditions-notice';
    this.notice.dataset.journeyConditionsNotice = '';
    this.notice.setAttribute('role', 'status');
    this.notice.hidden = true;
    this.timeline = document.createElement('ol');
    this.timeline.className = 'journey-timeline';
    this.timeline.dataset.journeyCheckpoints = '';

    this.element.append(this.assessment, this.verdicts, this.notice, this.timeline);
    host.append(this.element);
    const redraw = (): void => { if (this.result) this.draw(this.result); };
    this.listeners.add(window, LANGUAGE_CHANGE_EVENT, redraw);
    this.listeners.add(window, UNITS_CHANGE_EVENT, redraw);
  }

  render(result: JourneyResult): void {
    this.result = result;
    this.draw(result);
  }

  clear(): void {
    this.result = null;
    this.element.hidden = true;
    this.title.textContent = '';
    this.reasons.replaceChildren();
    this.verdicts.replaceChildren();
    this.notice.textContent = '';
    this.notice.hidden = true;
    this.timeline.replaceChildren();
    delete this.assessment.dataset.journeyAssessmentLevel;
  }

  destroy(): void {
    this.listeners.removeAll();
    this.result = null;
    this.element.remove();
  }

  private draw(result: JourneyResult): void {
    const context: ViewContext = {
      t: (key, params) => localization.t(key, params),
      language: localization.language,
      units,
      names: result.checkpoints.map((checkpoint) => checkpoint.name),
      now: Date.now(),
    };
    const { level, reasons } = result.assessment;
    this.assessment.dataset.journeyAssessmentLevel = level;
    this.title.textContent = assessmentTitle(level, reasons, context.t, context.names);
    this.reasons.replaceChildren(...reasons.map((reason) => {
      const item = document.createElement('li');
      item.className = 'journey-assessment__reason';
      item.dataset.journeyAssessmentReasonSeverity = reason.severity;
      if (reason.category) item.dataset.journeyAssessmentReasonCategory = reason.category;
      item.textContent = reasonText(reason, context.t, context.names);
      return item;
    }));
    this.verdicts.replaceChildren(...verdictChips(context, result));
    const notice = conditionsNotice(context, result);
    this.notice.textContent = notice;
    this.notice.hidden = notice === '';
    renderTimeline(this.timeline, context, result);
    writeResultAttributes(this.host.closest<HTMLElement>('[data-journey-result]') ?? this.host, result);
    this.element.hidden = false;
  }
}
