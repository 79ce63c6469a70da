import { beforeEach, describe, expect, it } from 'vitest';
import { mergeFragments } from '../../core/i18n/dictionaries';
import { LocalizationStore } from '../../core/i18n/localization-store';
import { coreMessages } from '../../core/i18n/core.i18n';
import { VolcanoPanel } from './volcano-panel';
import { parseVolcanoStatus } from './volcano-parser';
import { volcanoMessages } from './volcanoes.i18n';

const NOW = new Date('2026-11-20T14:00:00Z');
let localization: LocalizationStore;
let panel: VolcanoPanel;

const text = (selector: string): string => panel.element.querySelector(selector)?.textContent ?? '';
const items = (): string[][] =>
  [...panel.element.querySelectorAll('.volcano-active li')].map((li) => [(li as HTMLElement).dataset.level ?? '', li.textContent ?? '']);
const render = (systems: unknown[]): void => panel.render(parseVolcanoStatus(systems, NOW));

beforeEach(() => {
  localStorage.clear();
  localization = new LocalizationStore(mergeFragments([coreMessages, volcanoMessages]));
  localization.start();
  panel = new VolcanoPanel(document, { localization });
  document.body.replaceChildren(panel.element);
});

describe('VolcanoPanel', () => {
  it('shows all-green systems as green with the first system, and the service description when it has one', () => {
    render([{ name: 'Hekla', level: 'green' }, { name: 'Katla', level: 0 }]);
    expect(panel.element.dataset).toMatchObject({ status: 'ready', provider: 'imo-epos-volcano', level: 'green', activeCount: '0' });
    expect(text('.volcano-level')).toBe('Grænt stig');
    expect(text('.volcano-name')).toBe('Hekla');
    expect(text('.volcano-summary')).toBe('Engin eldstöðvakerfi eru yfir grænu stigi.');
    expect(panel.element.querySelector<HTMLElement>('.volcano-active')!.hidden).toBe(true);
    localization.setLanguage('en');
    panel.refresh();
    expect(text('.volcano-level')).toBe('Green level');
    render([{ name: 'Hekla', level: 'green', description: 'Engin merki um kvikusöfnun.' }]);
    expect(text('.volcano-summary')).toBe('Engin merki um kvikusöfnun.');
  });

  it('lists orange before the yellows in the service order, at most four, and localises only the default labels', () => {
    render([
      { name: 'Askja', level: 'yellow', level_label: 'Gult stig' },
      { name: 'Grímsvötn', level: 'yellow', level_label: 'Gult (aukið eftirlit)' },
      { name: 'Katla', level: 'orange' },
      { name: 'Hekla', level: 'yellow' },
      { name: 'Krafla', level: 'yellow' },
      { name: 'Esja', level: 'green' },
    ]);
    localization.setLanguage('en');
    panel.refresh();
    expect(panel.element.dataset).toMatchObject({ level: 'orange', activeCount: '5' });
    expect(text('.volcano-level')).toBe('Orange level');
    expect(text('.volcano-summary')).toBe('Considerably increased activity');
    expect(items()).toEqual([
      ['orange', 'KatlaOrange level'],
      ['yellow', 'AskjaYellow level'],
      ['yellow', 'GrímsvötnGult (aukið eftirlit)'],
      ['yellow', 'HeklaYellow level'],
    ]);
  });

  it('says the status could not be read when a level is unreadable, never that all is green', () => {
    render([{ name: 'Hekla', vals_level: 0 }, { name: 'Katla', vals_level: 4 }, { name: 'Askja', vals_level: '0' }]);
    expect(panel.element.dataset.level).toBe('unknown');
    expect(text('.volcano-summary')).toBe('Ekki tókst að lesa viðvörunarstig 1 af 3 eldstöðvakerfum.');
    expect(text('.volcano-level')).toBe('Óþekkt stig');
    expect(text('.volcano-name')).toBe('Katla');
    expect(items()).toEqual([['unknown', 'KatlaÓþekkt stig']]);

    render([{ name: 'Hekla', status: 'grey' }, { name: 'Katla' }]);
    expect(panel.element.dataset.level).toBe('unknown');
    expect(text('.volcano-summary')).toBe('Ekki tókst að lesa viðvörunarstig 2 af 2 eldstöðvakerfum.');
  });

  it('shows an empty answer as unknown, and errors with the time-out text in the chosen language', () => {
    render([]);
    expect(panel.element.dataset.level).toBe('unknown');
    expect(text('.volcano-level')).toBe('Óþekkt');
    expect(text('.volcano-name')).toBe('—');
    expect(text('.volcano-summary')).toBe('Óþekkt staða');
    panel.setError(new Error('Eldvirkniþjónusta svaraði ekki innan 20 sekúndna.'));
    localization.setLanguage('en');
    panel.refresh();
    expect(panel.element.dataset).toMatchObject({ status: 'error', level: 'unknown' });
    expect(text('.volcano-provider-primary')).toBe('Veðurstofa Íslands did not respond');
    expect(text('.volcano-provider-detail')).toBe('The volcanic activity service did not respond within 20 seconds.');
    expect(text('.volcano-summary')).toBe('Another attempt will be made at the next update.');
  });

  it('inserts service names and labels as text', () => {
    render([{ name: '<b>Katla</b>', level: 'red', level_label: '<i>x</i>', description: '<script>1</script>' }]);
    expect(panel.element.querySelector('b, i, script')).toBeNull();
    expect(text('.volcano-name')).toBe('<b>Katla</b>');
    expect(text('.volcano-summary')).toBe('<script>1</script>');
  });
});
