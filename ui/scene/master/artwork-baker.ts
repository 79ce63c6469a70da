import { gradePixels, type ArtworkGrade } from './artwork-grade';
import { bitmapFile } from './bitmap-file';
import { releaseBuffer, releaseImage } from '../kit/release-memory';

/** Makes a graded copy of an image; resolves to an object URL, or null when this engine cannot. */
export interface ArtworkBaker {
  bake(source: string, grade: ArtworkGrade): Promise<string | null>;
  release(url: string): void;
}

/** Grades the artwork at its own size through a 2D canvas and hands it back as a bitmap object URL. */
export const canvasArtworkBaker: ArtworkBaker = {
  async bake(source, grade) {
    const image = new Image();
    try {
      image.src = source;
      await image.decode();
      const width = image.naturalWidth;
      const height = image.naturalHeight;
      if (width === 0 || height === 0) return null;
      const canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      const context = canvas.getContext('2d', { willReadFrequently: true });
      if (!context) return null;
      context.drawImage(image, 0, 0);
      // Throws for an image from another origin; the live filter then stays.
      const pixels = context.getImageData(0, 0, width, height);
      // The canvas's own buffer can go at once, not when it is collected.
      canvas.width = 0;
      canvas.height = 0;
      gradePixels(pixels.data, grade);
      const file = bitmapFile(pixels.data, width, height);
      releaseBuffer(pixels.data.buffer);
      const blob = new Blob([file], { type: 'image/bmp' });
      // The blob holds its own copy: about 11 MB of script buffers go now.
      releaseBuffer(file);
      return URL.createObjectURL(blob);
    } catch {
      return null;
    } finally {
      // The artwork element holds the source for as long as it shows it.
      releaseImage(image);
    }
  },
  release(url) {
    URL.revokeObjectURL(url);
  },
};
