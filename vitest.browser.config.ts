import { defineConfig } from 'vitest/config';

// Browser tests: Debian's chromium driven by playwright-core against the built
// UI served with the development proxy in front of the fixture service.
export default defineConfig({
  test: {
    include: ['tests/browser/**/*.test.ts'],
    environment: 'node',
    globalSetup: ['tests/support/fixture-global-setup.ts'],
    testTimeout: 60_000,
    hookTimeout: 60_000,
    fileParallelism: false,
  },
});
