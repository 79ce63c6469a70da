// Where a process's private memory is: /proc/PID/smaps read mapping by
// mapping and its Private_Clean + Private_Dirty summed by kind of mapping.
import { readFileSync } from 'node:fs';

export type MemoryKind =
  | 'heap' | 'anonymous' | 'executable anonymous' | 'shared memory' | 'gpu' | 'libraries' | 'fonts' | 'other files' | 'stack';

function kindOf(name: string, permissions: string): MemoryKind {
  if (name === '[heap]') return 'heap';
  if (name.startsWith('[stack')) return 'stack';
  if (name === '' || name.startsWith('[anon')) return permissions.includes('x') ? 'executable anonymous' : 'anonymous';
  if (name.startsWith('/memfd:') || name.startsWith('/dev/shm') || name.startsWith('/SYSV')) return 'shared memory';
  if (name.startsWith('/dev/dri') || /\b(drm|mesa|llvmpipe)/i.test(name)) return 'gpu';
  if (/\.so(\.|$| )/.test(name) || name.startsWith('[v')) return 'libraries';
  if (/\.(ttf|otf|ttc|pcf|pfb)( |$)|fontconfig/i.test(name)) return 'fonts';
  return 'other files';
}

/** Private KiB of one process by kind of mapping; empty when it ended meanwhile. */
export function privateKibByKind(pid: number): Map<MemoryKind, number> {
  const kinds = new Map<MemoryKind, number>();
  let text: string;
  try {
    text = readFileSync(`/proc/${pid}/smaps`, 'utf8');
  } catch {
    return kinds;
  }
  let kind: MemoryKind = 'anonymous';
  for (const line of text.split('\n')) {
    const header = /^[0-9a-f]+-[0-9a-f]+ (\S+) \S+ \S+ \S+\s*(.*)$/.exec(line);
    if (header) {
      kind = kindOf(header[2]!.trim(), header[1]!);
      continue;
    }
    const value = /^Private_(?:Clean|Dirty):\s+(\d+)/.exec(line);
    if (value) kinds.set(kind, (kinds.get(kind) ?? 0) + Number(value[1]));
  }
  return kinds;
}

/** The process's command name (program, WebKitWebProcess, WebKitNetworkProcess…). */
export function commandName(pid: number): string {
  try {
    return readFileSync(`/proc/${pid}/comm`, 'utf8').trim();
  } catch {
    return '?';
  }
}

/** One line per process: its name, its private MiB and the kinds over 1 MiB, largest first. */
export function describePrivateMemory(pids: readonly number[]): string[] {
  return pids.map((pid) => {
    const kinds = [...privateKibByKind(pid)].sort((a, b) => b[1] - a[1]);
    const total = kinds.reduce((sum, [, kib]) => sum + kib, 0);
    const parts = kinds.filter(([, kib]) => kib >= 1024).map(([kind, kib]) => `${kind} ${(kib / 1024).toFixed(1)}`);
    return `${commandName(pid)} ${(total / 1024).toFixed(1)} MiB: ${parts.join(', ')}`;
  });
}

