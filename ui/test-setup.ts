// Unit tests see the page's dictionaries, as app.ts installs them.
import { beforeEach } from 'vitest';
import './messages';

// Kept answers must not leak from one test into the next.
beforeEach(() => {
  try { localStorage.clear(); } catch { /* no storage in this environment */ }
});
