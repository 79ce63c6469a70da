import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { CatalogueLocation } from './location';
import { LocationPicker } from './location-picker';
import { locationsMessages } from './locations.i18n';
import { writeRequestedLocation } from './requested-location';
import type { Translator } from './translator';

class FakeTranslator implements Translator {
  language: 'is' | 'en' = 'is';
  t(key: string): string {
    return (locationsMessages[this.language] as Record<string, string>)[key] ?? '';
  }
  switchTo(language: 'is' | 'en'): void {
    this.language = language;
    window.dispatchEvent(new CustomEvent('frelka:languagechange', { detail: language }));
  }
}

let scene: HTMLElement;
let trigger: HTMLElement;
let translator: FakeTranslator;
let chosen: CatalogueLocation[];
let picker: LocationPicker;

beforeEach(() => {
  document.body.innerHTML =
    '<section id="scene"><section class="hero-card"><p>kicker</p><h1 id="location-name">Reykjavík</h1><p>after</p></section></section>';
  scene = document.getElementById('scene')!;
  trigger = document.getElementById('location-name')!;
  translator = new FakeTranslator();
  chosen = [];
  picker = new LocationPicker(trigger, (entry) => {
    chosen.push(entry);
    writeRequestedLocation(scene, entry);
  }, { translator });
  picker.start();
});

afterEach(() => {
  picker.stop();
});

const popover = () => document.querySelector<HTMLElement>('.production-location-popover');
const search = () => document.querySelector<HTMLInputElement>('.production-location-search')!;
const resultTexts = () =>
  [...document.querySelectorAll<HTMLButtonElement>('.production-location-result')].map((b) => b.textContent);
function type(text: string): void {
  search().value = text;
  search().dispatchEvent(new Event('input', { bubbles: true }));
}
function clickResult(text: string): void {
  const button = [...document.querySelectorAll<HTMLButtonElement>('.production-location-result')].find(
    (b) => b.textContent === text,
  );
  if (!button) throw new Error(`no result ${text}`);
  button.click();
}

describe('LocationPicker trigger', () => {
  it('makes the location name an accessible button', () => {
    expect(trigger.classList.contains('production-location-trigger')).toBe(true);
    expect(trigger.getAttribute('role')).toBe('button');
    expect(trigger.getAttribute('tabindex')).toBe('0');
    expect(trigger.getAttribute('aria-haspopup')).toBe('dialog');
    expect(trigger.getAttribute('aria-label')).toBe('Velja staðsetningu');
  });

  it('toggles on click: a second activation closes', () => {
    trigger.click();
    expect(picker.isOpen).toBe(true);
    expect(document.querySelectorAll('.production-location-popover')).toHaveLength(1);
    trigger.click();
    expect(picker.isOpen).toBe(false);
    expect(popover()).toBeNull();
  });

  it.each([
    ['Enter', true],
    [' ', true],
    ['Escape', false],
    ['a', false],
  ])('key %j activates: %s', (key, activates) => {
    const event = new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true });
    trigger.dispatchEvent(event);
    expect(picker.isOpen).toBe(activates);
    expect(event.defaultPrevented).toBe(activates);
  });
});

describe('LocationPicker popover', () => {
  it('opens beside the trigger with the labelled search box focused and the first eight entries', () => {
    trigger.click();
    const element = popover()!;
    expect(element.parentElement).toBe(trigger.parentElement);
    expect(element.getAttribute('role')).toBe('dialog');
    expect(element.getAttribute('aria-label')).toBe('Veldu staðsetningu');
    const input = search();
    expect(input.type).toBe('search');
    expect(input.placeholder).toBe('Leita að stað eða veðurstöð…');
    expect(input.getAttribute('aria-label')).toBe('Leita að stað eða veðurstöð');
    expect(document.activeElement).toBe(input);
    expect(element.children[1].className).toBe('production-location-results');
    expect(resultTexts()).toEqual([
      'Reykjavík', 'Akranes', 'Akureyri', 'Árnes', 'Bifröst', 'Bíldudalur', 'Blönduós', 'Bolungarvík',
    ]);
    expect([...document.querySelectorAll('.production-location-result')].every((b) => (b as HTMLButtonElement).type === 'button')).toBe(true);
  });

  it('re-renders on input and marks stations', () => {
    trigger.click();
    type('hofn');
    expect(resultTexts()).toEqual(['Höfn', 'Þórshöfn', 'Raufarhöfn', 'Raufarhöfn · veðurstöð', 'Þorlákshöfn']);
    type('zzqx');
    expect(resultTexts()).toEqual([]);
  });
});

describe('LocationPicker choosing', () => {
  it('writes the name, passes the entry on, closes, and the callback publishes the requested location', () => {
    trigger.click();
    type('thor');
    clickResult('Þórudalur · veðurstöð');
    expect(trigger.textContent).toBe('Þórudalur');
    expect(chosen.map((e) => e.locationId)).toEqual(['imo-5965']);
    expect(popover()).toBeNull();
    expect(document.activeElement).toBe(trigger);
    expect({ ...scene.dataset }).toEqual({
      requestedLocationId: 'imo-5965',
      requestedLocationName: 'Þórudalur',
      requestedLatitude: '65.0364',
      requestedLongitude: '-14.5711',
    });
  });

  it('still closes when the callback throws', () => {
    picker.stop();
    picker = new LocationPicker(trigger, () => { throw new Error('boom'); }, { translator });
    picker.start();
    trigger.click();
    expect(() => clickResult('Akranes')).toThrow('boom');
    expect(popover()).toBeNull();
    expect(trigger.textContent).toBe('Akranes');
  });
});

describe('LocationPicker language and lifecycle', () => {
  it('re-localises the trigger and the open popover in place, keeping the query', () => {
    trigger.click();
    type('reykjav');
    translator.switchTo('en');
    expect(trigger.getAttribute('aria-label')).toBe('Select location');
    expect(popover()!.getAttribute('aria-label')).toBe('Choose location');
    expect(search().placeholder).toBe('Search for a place or weather station…');
    expect(search().getAttribute('aria-label')).toBe('Search for a place or weather station');
    expect(search().value).toBe('reykjav');
    expect(resultTexts()).toEqual(['Reykjavík', 'Reykjavík · weather station', 'Reykjavík Geirsnef · weather station', 'Reykjavíkurflugvöllur · weather station']);
  });

  it('stop closes the popover, releases its listeners and restores the trigger', () => {
    picker.stop();
    trigger.setAttribute('aria-label', 'original');
    picker = new LocationPicker(trigger, () => {}, { translator });
    picker.start();
    trigger.click();
    const removeSpy = vi.spyOn(window, 'removeEventListener');
    picker.stop();
    expect(popover()).toBeNull();
    expect(removeSpy.mock.calls.map((c) => c[0])).toEqual(expect.arrayContaining(['frelka:languagechange', 'resize']));
    trigger.click();
    trigger.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', cancelable: true }));
    translator.switchTo('en');
    expect(popover()).toBeNull();
    expect(trigger.getAttribute('aria-label')).toBe('original');
    expect(trigger.hasAttribute('role')).toBe(false);
    expect(trigger.hasAttribute('tabindex')).toBe(false);
    expect(trigger.classList.contains('production-location-trigger')).toBe(false);
  });

  it('start twice does not double the listeners', () => {
    picker.start();
    trigger.click();
    expect(picker.isOpen).toBe(true);
  });
});

describe('LocationPicker with the shared localisation store', () => {
  it('follows the page language', async () => {
    const { localization } = await import('../i18n');
    picker.stop();
    picker = new LocationPicker(trigger, () => {});
    picker.start();
    try {
      expect(trigger.getAttribute('aria-label')).toBe('Velja staðsetningu');
      trigger.click();
      type('reykjavik');
      localization.setLanguage('en');
      expect(trigger.getAttribute('aria-label')).toBe('Select location');
      expect(resultTexts()[1]).toBe('Reykjavík · weather station');
    } finally {
      localization.setLanguage('is');
    }
  });
});
