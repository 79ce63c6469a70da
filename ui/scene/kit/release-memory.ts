// The scene decodes and grades images of several megabytes each. The script
// engine frees what they hold only when it collects the objects, which can be
// long after their last use; these let the memory go at once.

/** An image element lets go of its decoded pixels (a detached decoding element, say). */
export function releaseImage(image: HTMLImageElement): void {
  image.removeAttribute('src');
  image.removeAttribute('srcset');
}

/** An array buffer's bytes are freed now, where the engine can detach it (it is empty afterwards). */
export function releaseBuffer(buffer: ArrayBufferLike): void {
  const transfer = (buffer as { transfer?: (length: number) => ArrayBuffer }).transfer;
  if (typeof transfer !== 'function') return;
  try {
    transfer.call(buffer, 0);
  } catch {
    // Not detachable: left to the collector.
  }
}
