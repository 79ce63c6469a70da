// The core is what every feature builds on, so it may know none of them: no
// file under ui/core/ imports anything of ui/ outside ui/core/ (features, the
// app's composition, folders still to come).
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, relative, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';

const core = dirname(fileURLToPath(import.meta.url));
const ui = resolve(core, '..');

function sources(folder: string): string[] {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) return sources(path);
    return /\.(ts|mts|mjs|js)$/.test(entry.name) ? [path] : [];
  });
}

/** Every module a file names: static imports and re-exports, `import '…'`, and `import('…')`. */
export function specifiers(text: string): string[] {
  const found: string[] = [];
  const patterns = [
    /\b(?:import|export)\s[^'"`;]*?\sfrom\s*['"]([^'"]+)['"]/g,
    /\bimport\s*['"]([^'"]+)['"]/g,
    /\bimport\s*\(\s*['"]([^'"]+)['"]\s*\)/g,
  ];
  for (const pattern of patterns) for (const match of text.matchAll(pattern)) found.push(match[1]!);
  return found;
}

describe('the core knows no feature', () => {
  it('reads every form of import', () => {
    expect(specifiers(`import { a } from '../x';\nexport * from "./y";\nimport './z.css';\nconst m = import('../../w');\nimport type {\n  B,\n} from '../../v';`))
      .toEqual(['../x', './y', '../../v', './z.css', '../../w']);
  });

  it('no file under ui/core/ imports from ui/ outside ui/core/', () => {
    const crossings: string[] = [];
    for (const file of sources(core).filter((path) => path !== fileURLToPath(import.meta.url))) {
      for (const specifier of specifiers(readFileSync(file, 'utf8'))) {
        if (!specifier.startsWith('.')) continue;
        const target = resolve(dirname(file), specifier);
        const inUi = target === ui || target.startsWith(ui + sep);
        const inCore = target === core || target.startsWith(core + sep);
        if (inUi && !inCore) crossings.push(`${relative(ui, file)} → ${specifier}`);
      }
    }
    expect(crossings).toEqual([]);
  });
});
