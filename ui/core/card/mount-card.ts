/** Appends a card to the scene's content column (or the scene itself when it has none). */
export function mountCard(scene: HTMLElement, card: HTMLElement): void {
  (scene.querySelector('.scene-content') ?? scene).append(card);
}
