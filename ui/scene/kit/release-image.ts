/**
 * Lets an image element go of its pixels now. A detached element used only
 * to decode keeps its decoded image (megabytes for the scene's 2000-pixel
 * sources) until the script engine collects the element, which can be long
 * after the last use; without a source the engine drops the image at once.
 */
export function releaseImage(image: HTMLImageElement): void {
  image.removeAttribute('src');
  image.removeAttribute('srcset');
}
