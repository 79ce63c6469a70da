#include "memory_policy.h"

#include <malloc.h>

#include <cstdlib>

namespace frelka {

void limit_allocator_arenas() {
  // Painting, decoding and network threads would each grow an arena of their
  // own (7–9 MiB apiece in the web process), whose freed blocks serve no other
  // thread. Fixing the allocator's mmap and trim thresholds as well saved
  // about 35 MiB more at 10 s but cost 1.5 % of a core at rest (large blocks
  // mapped and unmapped at each repaint), so those are left to the allocator.
  // A value the user set already is left alone, here and in the children.
  if (std::getenv("MALLOC_ARENA_MAX") != nullptr) return;
  mallopt(M_ARENA_MAX, 2);
  setenv("MALLOC_ARENA_MAX", "2", 0);
}

}  // namespace frelka
