export function loadSettings(env?: Record<string, string | undefined>): Record<string, string>;
export function settingsDefine(env?: Record<string, string | undefined>): { __FRELKA_SETTINGS__: string };
