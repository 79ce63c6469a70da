import { defineConfig } from 'vitest/config';
import { settingsDefine } from './ui/core/config/settings-define.mjs';

// Unit and DOM tests: everything next to the code it tests.
export default defineConfig({
  define: settingsDefine(),
  test: {
    include: ['ui/**/*.test.ts', 'fixtures/**/*.test.ts', 'tools/**/*.test.ts'],
    environment: 'happy-dom',
    setupFiles: ['ui/test-setup.ts'],
    restoreMocks: true,
  },
});
