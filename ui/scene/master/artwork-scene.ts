import type { ViewportProfile } from './viewport-profile';

export interface ArtworkSafeArea {
  top: number;
  right: number;
  bottom: number;
  left: number;
}

export interface ArtworkCapabilities {
  parallax: boolean;
  weatherEffects: boolean;
  aurora: boolean;
  rain: boolean;
  snow: boolean;
}

export interface ArtworkScene {
  id: string;
  title: string;
  /** URL of the backdrop image. */
  artworkSource: string;
  defaultViewport: ViewportProfile;
  safeArea: ArtworkSafeArea;
  capabilities: ArtworkCapabilities;
}

export const HORIZON_SCENE_ID = 'horizon-v1';

export const HORIZON_SCENE: Readonly<ArtworkScene> = Object.freeze({
  id: HORIZON_SCENE_ID,
  title: 'Frelka Horizon',
  artworkSource: new URL('../../assets/frelka-horizon-v1.webp', import.meta.url).href,
  defaultViewport: 'standard',
  safeArea: Object.freeze({ top: 0.08, right: 0.06, bottom: 0.1, left: 0.06 }),
  capabilities: Object.freeze({ parallax: true, weatherEffects: true, aurora: true, rain: true, snow: true }),
});

export class ArtworkSceneRegistry {
  private readonly scenes = new Map<string, ArtworkScene>();

  constructor(
    scenes: readonly ArtworkScene[],
    private readonly defaultId: string,
  ) {
    for (const scene of scenes) this.register(scene);
    if (!this.scenes.has(defaultId)) throw new Error(`Default artwork scene is not registered: ${defaultId}`);
  }

  register(scene: ArtworkScene): void {
    if (this.scenes.has(scene.id)) throw new Error(`Artwork scene already registered: ${scene.id}`);
    this.scenes.set(scene.id, scene);
  }

  get(id: string): ArtworkScene {
    const scene = this.scenes.get(id);
    if (!scene) throw new Error(`Unknown artwork scene: ${id}`);
    return scene;
  }

  getDefault(): ArtworkScene {
    return this.get(this.defaultId);
  }
}

export function createArtworkSceneRegistry(): ArtworkSceneRegistry {
  return new ArtworkSceneRegistry([HORIZON_SCENE], HORIZON_SCENE_ID);
}
