#pragma once

namespace frelka {

// Keeps the C allocator to a few arenas in the program and (through the
// environment they inherit) in the web view's web and network processes.
// Must run before GTK or WebKit start threads.
void limit_allocator_arenas();

}  // namespace frelka
