/** The station-forecast query, parameters in the order the service is asked. */
export function buildImoForecastQuery(stationId: string): URLSearchParams {
  return new URLSearchParams([
    ['op_w', 'xml'],
    ['type', 'forec'],
    ['lang', 'is'],
    ['view', 'xml'],
    ['ids', stationId],
  ]);
}

export function isNumericStationId(value: unknown): value is string {
  return typeof value === 'string' && /^\d+$/.test(value);
}
