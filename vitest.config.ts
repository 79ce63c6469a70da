import { defineConfig } from 'vitest/config';

// Unit and DOM tests: everything next to the code it tests.
export default defineConfig({
  test: {
    include: ['ui/**/*.test.ts', 'fixtures/**/*.test.ts', 'tools/**/*.test.ts'],
    environment: 'happy-dom',
    restoreMocks: true,
  },
});
