import { describe, expect, it } from 'vitest';
import { bitmapFile } from './bitmap-file';

describe('bitmap file', () => {
  it('writes a top-down 24-bit BMP with blue-green-red pixels and padded rows', () => {
    // 2 × 2 pixels: 6 bytes of colour per row, padded to 8.
    const pixels = new Uint8ClampedArray([255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 0]);
    const file = bitmapFile(pixels, 2, 2);
    const view = new DataView(file);
    expect(String.fromCharCode(view.getUint8(0), view.getUint8(1))).toBe('BM');
    expect([view.getUint32(2, true), view.getUint32(10, true), view.getUint32(14, true)]).toEqual([54 + 16, 54, 40]);
    expect([view.getInt32(18, true), view.getInt32(22, true), view.getUint16(26, true), view.getUint16(28, true)]).toEqual([2, -2, 1, 24]);
    expect([...new Uint8Array(file, 54)]).toEqual([0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 30, 20, 10, 0, 0]);
  });
});
