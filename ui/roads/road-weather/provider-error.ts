/** A failure of the road administration's catalogue or live feed, with the HTTP or service status when there is one. */
export class VegagerdinProviderError extends Error {
  override readonly name = 'VegagerdinProviderError';

  constructor(
    message: string,
    readonly status: number | null = null,
  ) {
    super(message);
  }
}
