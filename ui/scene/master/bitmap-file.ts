/**
 * RGBA pixels as an uncompressed 24-bit BMP file. Both web engines decode it
 * almost for free, where encoding and decoding a PNG of the artwork takes a
 * few hundred milliseconds on the script thread of a slow machine.
 */
export function bitmapFile(pixels: Uint8ClampedArray, width: number, height: number): ArrayBuffer {
  const rowBytes = Math.ceil((width * 3) / 4) * 4;
  const dataBytes = rowBytes * height;
  const buffer = new ArrayBuffer(54 + dataBytes);
  const header = new DataView(buffer);
  header.setUint8(0, 0x42); // "BM"
  header.setUint8(1, 0x4d);
  header.setUint32(2, buffer.byteLength, true);
  header.setUint32(10, 54, true);
  header.setUint32(14, 40, true);
  header.setInt32(18, width, true);
  header.setInt32(22, -height, true); // negative: rows run top to bottom
  header.setUint16(26, 1, true);
  header.setUint16(28, 24, true);
  header.setUint32(34, dataBytes, true);
  header.setInt32(38, 2835, true);
  header.setInt32(42, 2835, true);
  const out = new Uint8Array(buffer, 54);
  for (let y = 0; y < height; y += 1) {
    let source = y * width * 4;
    let target = y * rowBytes;
    for (let x = 0; x < width; x += 1, source += 4, target += 3) {
      out[target] = pixels[source + 2] as number;
      out[target + 1] = pixels[source + 1] as number;
      out[target + 2] = pixels[source] as number;
    }
  }
  return buffer;
}
