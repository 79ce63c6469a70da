export interface CameraPoint {
  x: number;
  y: number;
}

export interface CameraState {
  position: CameraPoint;
  target: CameraPoint;
  zoom: number;
  rotationDegrees: number;
  enabled: boolean;
}

export const CAMERA_CYCLE_MILLISECONDS = 48_000;
export const CAMERA_AMPLITUDE_X = 0.34;
export const CAMERA_AMPLITUDE_Y = 0.16;
export const CAMERA_ZOOM_AMPLITUDE = 0.0025;

export function restCameraState(): CameraState {
  return { position: { x: 0, y: 0 }, target: { x: 0, y: 0 }, zoom: 1, rotationDegrees: 0, enabled: false };
}

export function cameraPhase(elapsedMilliseconds: number): number {
  const wrapped = elapsedMilliseconds % CAMERA_CYCLE_MILLISECONDS;
  return (wrapped < 0 ? wrapped + CAMERA_CYCLE_MILLISECONDS : wrapped) / CAMERA_CYCLE_MILLISECONDS;
}

/**
 * The camera at a time since its start. The vertical term runs at 0.72 of the
 * loop frequency on the unwrapped time: taken from the wrapped phase it would
 * jump back to its start value at every wrap.
 */
export function cameraStateAt(elapsedMilliseconds: number): CameraState {
  const angle = 2 * Math.PI * cameraPhase(elapsedMilliseconds);
  const continuousAngle = (2 * Math.PI * elapsedMilliseconds) / CAMERA_CYCLE_MILLISECONDS;
  return {
    position: {
      x: Math.sin(angle) * CAMERA_AMPLITUDE_X,
      y: Math.cos(0.72 * continuousAngle) * CAMERA_AMPLITUDE_Y,
    },
    target: { x: 0, y: 0 },
    zoom: 1 + ((Math.sin(angle / 2) + 1) / 2) * CAMERA_ZOOM_AMPLITUDE,
    rotationDegrees: 0,
    enabled: true,
  };
}

export function copyCameraState(state: CameraState): CameraState {
  return { ...state, position: { ...state.position }, target: { ...state.target } };
}
