#include "memory_policy.h"

#include <malloc.h>

#include <cstdlib>

namespace frelka {

namespace {

void apply(const char* variable, const char* value, int option, int number) {
  // A value the user set already is left alone, in this process and in its children.
  if (std::getenv(variable) != nullptr) return;
  mallopt(option, number);
  setenv(variable, value, 0);
}

}  // namespace

void return_freed_memory() {
  // 128 KiB, the allocator's own default, kept fixed: left to itself it raises
  // the threshold to the largest block freed so far, and the scene's decoded
  // images and the painter's full-window buffers then stay in the heap once
  // freed instead of going back to the system.
  apply("MALLOC_MMAP_THRESHOLD_", "131072", M_MMAP_THRESHOLD, 128 * 1024);
  apply("MALLOC_TRIM_THRESHOLD_", "131072", M_TRIM_THRESHOLD, 128 * 1024);
  // Painting, decoding and network threads would each grow an arena of their own.
  apply("MALLOC_ARENA_MAX", "2", M_ARENA_MAX, 2);
}

}  // namespace frelka
