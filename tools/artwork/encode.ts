// Turns a raster into PNG bytes (for previews and as input to the WebP
// encoder) and into WebP through Debian's `cwebp`.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';
import { hash2 } from './noise';
import type { Raster } from './raster';

const CRC_TABLE = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; n += 1) {
    let c = n;
    for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

function crc32(bytes: Uint8Array): number {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 255]! ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type: string, body: Uint8Array): Buffer {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(type, 4, 'ascii');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
  return Buffer.concat([head, body, crc]);
}

/**
 * Quantises to 8 bits with a small triangular dither, so long soft gradients
 * do not break into bands. The dither fades out at both ends of the range:
 * clear and solid alpha, black and white stay exactly so.
 */
export function toRgba8(raster: Raster): Uint8Array {
  const out = new Uint8Array(raster.width * raster.height * 4);
  for (let y = 0; y < raster.height; y += 1) {
    for (let x = 0; x < raster.width; x += 1) {
      const dither = hash2(x, y, 7) - hash2(x, y, 11);
      const i = (y * raster.width + x) * 4;
      for (let c = 0; c < 4; c += 1) {
        const level = Math.min(255, Math.max(0, raster.data[i + c]! * 255));
        const room = Math.min(1, level, 255 - level);
        out[i + c] = Math.min(255, Math.max(0, Math.round(level + dither * room)));
      }
    }
  }
  return out;
}

/** PNG bytes; `opaque` drops the alpha channel. */
export function encodePng(raster: Raster, opaque = false): Buffer {
  const rgba = toRgba8(raster);
  const channels = opaque ? 3 : 4;
  const stride = raster.width * channels;
  const filtered = Buffer.alloc((stride + 1) * raster.height);
  for (let y = 0; y < raster.height; y += 1) {
    const row = y * (stride + 1);
    filtered[row] = 0;
    for (let x = 0; x < raster.width; x += 1) {
      const from = (y * raster.width + x) * 4;
      for (let c = 0; c < channels; c += 1) filtered[row + 1 + x * channels + c] = rgba[from + c]!;
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(raster.width, 0);
  header.writeUInt32BE(raster.height, 4);
  header[8] = 8; // bit depth
  header[9] = opaque ? 2 : 6; // RGB or RGBA
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(filtered, { level: 6 })),
    chunk('IEND', new Uint8Array(0)),
  ]);
}

export interface WebpOptions {
  quality: number;
  alphaQuality?: number;
  /** Encode without an alpha channel. */
  opaque?: boolean;
}

export function encodeWebp(raster: Raster, options: WebpOptions): Buffer {
  const dir = mkdtempSync(join(tmpdir(), 'frelka-artwork-'));
  try {
    const input = join(dir, 'in.png');
    const output = join(dir, 'out.webp');
    writeFileSync(input, encodePng(raster, options.opaque ?? false));
    const args = ['-quiet', '-m', '6', '-q', String(options.quality), '-sharp_yuv', '-metadata', 'none'];
    if (options.alphaQuality !== undefined) args.push('-alpha_q', String(options.alphaQuality));
    execFileSync('cwebp', [...args, input, '-o', output], { stdio: ['ignore', 'ignore', 'inherit'] });
    return readFileSync(output);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

export interface WebpInfo {
  width: number;
  height: number;
  alpha: boolean;
}

/** Reads the canvas size and alpha flag from a WebP file's first chunk. */
export function readWebpInfo(bytes: Uint8Array): WebpInfo {
  const b = Buffer.from(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  if (b.length < 30 || b.toString('ascii', 0, 4) !== 'RIFF' || b.toString('ascii', 8, 12) !== 'WEBP') {
    throw new Error('Not a WebP file.');
  }
  const kind = b.toString('ascii', 12, 16);
  if (kind === 'VP8X') {
    return {
      width: b.readUIntLE(24, 3) + 1,
      height: b.readUIntLE(27, 3) + 1,
      alpha: (b[20]! & 0x10) !== 0,
    };
  }
  if (kind === 'VP8 ') {
    return { width: b.readUInt16LE(26) & 0x3fff, height: b.readUInt16LE(28) & 0x3fff, alpha: false };
  }
  if (kind === 'VP8L') {
    const bits = b.readUInt32LE(21);
    return { width: (bits & 0x3fff) + 1, height: ((bits >>> 14) & 0x3fff) + 1, alpha: ((bits >>> 28) & 1) === 1 };
  }
  throw new Error(`Unknown WebP chunk ${kind}.`);
}
