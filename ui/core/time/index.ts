export { DAY_MS, HOUR_MS, MINUTE_MS, SECOND_MS } from './durations';
export {
  ICELAND_TIME_ZONE, icelandicDateKey, icelandicHourOfDay, icelandicMidnight, instantOfWallTime,
  parseIcelandicTime, parseTimeAtOffset, parseWallTime, wallTimeIn, type WallTime,
} from './iceland-time';
export { formatClockTime, formatIcelandClockTime, machineDiffersFromIceland } from './clock-format';
