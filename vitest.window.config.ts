import { defineConfig } from 'vitest/config';

// Real-window tests: the program under Xvfb, driven through WebKitWebDriver,
// against the fixture service over https.
export default defineConfig({
  test: {
    include: ['tests/window/**/*.test.ts'],
    environment: 'node',
    globalSetup: ['tests/support/fixture-global-setup.ts'],
    testTimeout: 90_000,
    hookTimeout: 90_000,
    fileParallelism: false,
  },
});
