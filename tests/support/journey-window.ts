// Picking a journey's places in the program window as a user would: type into
// the slot, wait for the suggestion, click it.
import type { WebDriverSession } from './webdriver';

const TYPE = `const input = document.querySelector(arguments[0]); input.value = arguments[1]; input.dispatchEvent(new Event('input', { bubbles: true }));`;

export async function pickJourneyPlace(session: WebDriverSession, slot: string, query: string, id: string): Promise<void> {
  await session.execute(TYPE, `#journey-${slot}-input`, query);
  const suggestion = `[data-journey-suggestions="${slot}"] [data-journey-suggestion="${id}"]`;
  await session.waitFor(`document.querySelector('${suggestion}') !== null`);
  await session.click(await session.findElement(suggestion));
}
